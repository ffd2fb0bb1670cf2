// The F1 listing of a full airport data base (record numbers 2 to 9999):
// on the headless screen, on a real terminal (the terminal platform on an
// 80 x 25 pseudo-terminal, counting the bytes it writes), and a floor that
// sorts and formats the same records from memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <vector>

#include "airport/airport_program.h"
#include "bench/bench_terminal.h"
#include "reports/listing.h"
#include "reports/sort_names.h"
#include "run/app.h"
#include "screen/platform/headless.h"
#include "tests/support/sample_airports.h"

namespace nvk {
namespace {

constexpr int Records = 9998;
const std::string DataDirectory = "AIRPORT\\";

// The working directory with the sample data base, made once per process.
const std::filesystem::path& WorkDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("nvk-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "AIRPORT");
    WriteSampleAirports(DosFiles(d), DataDirectory, Records);
    std::filesystem::current_path(d);  // the terminal platform's files start here
    std::atexit([] { std::filesystem::remove_all(WorkDir()); });
    return d;
  }();
  return dir;
}

// No key is ever waiting during the list, and no view is kept per poll.
class QuietHeadless : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  bool keyWaiting() override { return false; }
};

App MakeApp(Platform& pc) {
  App app(pc, AirportProgram());
  app.config.AirportDir = DataDirectory;
  return app;
}

void BM_ListAllHeadless(benchmark::State& state) {
  QuietHeadless pc(WorkDir());
  App app = MakeApp(pc);
  for (auto _ : state) {
    ListAllRecords(app);
    if (app.reports.MatchedCount != Records) state.SkipWithError("not every record was listed");
  }
  state.counters["records"] = static_cast<double>(app.reports.MatchedCount);
}

void BM_ListAllTerminal(benchmark::State& state) {
  WorkDir();
  Terminal& t = SharedTerminal();
  App app = MakeApp(t.platform);
  uint64_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    t.platform.screen().setColor(7, 0);
    t.platform.screen().clearScreen();
    t.platform.showFrame(0);
    const uint64_t before = t.pty.settledBytes();
    state.ResumeTiming();
    ListAllRecords(app);
    t.platform.showFrame(0);  // the statistics window would wait for a key: the last lines are shown
    state.PauseTiming();
    written += t.pty.settledBytes() - before;
    if (app.reports.MatchedCount != Records) state.SkipWithError("not every record was listed");
    state.ResumeTiming();
  }
  state.counters["bytes_per_run"] =
      benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
}

// The same records read once into memory: per letter the names are sorted
// with SortNames and every line is formatted; no file and no screen.
void BM_ListAllFloor(benchmark::State& state) {
  QuietHeadless pc(WorkDir());
  App app = MakeApp(pc);
  std::map<char, std::vector<std::pair<int16_t, FieldTexts>>> byLetter;
  const DataBaseFiles db(pc.files(), AirportRecord, DataDirectory);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    LetterScan scan(app.store, letter);
    for (long p = 2; p <= scan.endPosition(); ++p) {
      scan.read(scan.numberAt(p));
      byLetter[letter].push_back({app.store.CurrentRecord.RecordNumber, app.store.CurrentRecord.RecordFields});
    }
  }
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& [letter, records] : byLetter) {
      const size_t n = records.size();
      std::vector<std::string> names(n + 3);
      std::vector<int16_t> order(n + 3, 0);
      for (size_t i = 0; i < n; ++i) {
        names[i + 2] = records[i].second[1];
        order[i + 2] = static_cast<int16_t>(i + 2);
      }
      SortNames(order, names, static_cast<int>(n + 1), CaseSwitch::Fold);
      for (size_t p = 2; p <= n + 1; ++p) {
        const auto& record = records[static_cast<size_t>(order[p]) - 2];
        app.store.CurrentRecord.RecordNumber = record.first;
        app.store.CurrentRecord.RecordFields = record.second;
        bytes += ScreenLine(app).size();
      }
    }
    benchmark::DoNotOptimize(bytes);
  }
}

// Only the record reads the listing makes: every record of every letter
// index twice (once for its name, once for its line), through the store.
void BM_ListAllStoreReads(benchmark::State& state) {
  QuietHeadless pc(WorkDir());
  App app = MakeApp(pc);
  for (auto _ : state) {
    long reads = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      LetterScan scan(app.store, letter);
      for (int pass = 0; pass < 2; ++pass)
        for (long p = 2; p <= scan.endPosition(); ++p) {
          scan.read(scan.numberAt(p));
          ++reads;
        }
    }
    benchmark::DoNotOptimize(reads);
  }
}

BENCHMARK(BM_ListAllStoreReads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAllFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAllHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAllTerminal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
}  // namespace nvk
