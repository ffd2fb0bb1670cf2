// Scans that poll the keyboard once a record, on the terminal platform in a
// pseudo-terminal: F2 and F3 with no match (every record examined, nothing
// shown) and a name search with one match, over a sound data base (9,998
// records under every initial) and over a holey one whose letter indexes list
// the same 9,998 numbers of which only every tenth has a record. Each beside
// its floor: the same scan unslept, its keyboard polls answered at once by a
// platform that never looks at a terminal. x_floor is the ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "airport/airport_program.h"
#include "bench/bench_terminal.h"
#include "editor/record_finder.h"
#include "reports/listing.h"
#include "run/app.h"
#include "screen/platform/headless.h"
#include "store/data_base_files.h"
#include "tests/support/sample_airports.h"

namespace nvk {
namespace {

constexpr int Records = 9998;
constexpr int HoleyKeepsEvery = 10;  // record numbers divisible by it keep their record
// The name search's one match: sample 9, record number 10, kept in both.
constexpr int NameSample = 9;
constexpr int16_t NameRecordNumber = NameSample + 1;

enum class Base { Sound, Holey };
enum class Scan { F2NoMatch, F3NoMatch, NameSearch };

const char* NameOf(Base b) { return b == Base::Sound ? "sound" : "holey"; }
const char* NameOf(Scan s) { return s == Scan::F2NoMatch ? "F2" : s == Scan::F3NoMatch ? "F3" : "name"; }

// The two data bases in a scratch directory, made once per process. Named by
// their absolute paths, so they do not depend on where the shared terminal's
// files start.
const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("nvk-scan-bench-" + std::to_string(::getpid()));
    for (const char* sub : {"SOUND", "HOLEY"}) std::filesystem::create_directories(d / sub);
    const DosFiles files;
    WriteSampleAirports(files, (d / "SOUND").string() + "/", Records);
    const std::string holey = (d / "HOLEY").string() + "/";
    WriteSampleAirports(files, holey, Records);
    // The letter indexes keep every number; the record map forgets most of them.
    RecordMapFile map = DataBaseFiles(files, AirportRecord, holey).openMap();
    for (int number = 2; number <= Records + 1; ++number)
      if (number % HoleyKeepsEvery != 0) map.write(number, 0);
    std::atexit([] { std::filesystem::remove_all(ScratchDir()); });
    return d;
  }();
  return dir;
}

std::string DataDirectory(Base b) { return (ScratchDir() / (b == Base::Sound ? "SOUND" : "HOLEY")).string() + "/"; }

// The unslept scan's platform: no key is ever waiting, and nothing else is
// done per poll.
class UnsleptHeadless : public HeadlessPlatform {
 public:
  bool keyWaiting() override { return false; }
};

// One scan; false when it did not do what it should (a match where none is, or
// not the one record of the name search).
bool RunScan(App& app, Scan scan) {
  const std::vector<SearchKey>& keys = app.program.reports.searchKeys;
  switch (scan) {
    case Scan::F2NoMatch:
      app.tk.keys.InputText = "ZZ";  // no such state
      SearchMatchingRecords(app, keys[0]);
      return app.reports.MatchedCount == 0 && app.reports.SearchedCount > 0;
    case Scan::F3NoMatch:
      app.tk.keys.InputText = "NO SUCH VOR";
      SearchMatchingRecords(app, keys[1]);
      return app.reports.MatchedCount == 0 && app.reports.SearchedCount > 0;
    case Scan::NameSearch:
      FindRecord(app, SampleAirport(NameSample)[airport_field::AirportName]);
      return app.store.CurrentRecord.RecordNumber == NameRecordNumber;
  }
  return false;
}

// Mean seconds per run of each floor, for the terminal figure's ratio.
std::map<std::string, double>& FloorSeconds() {
  static std::map<std::string, double> floors;
  return floors;
}

std::string CaseName(Base b, Scan s) { return std::string(NameOf(s)) + " " + NameOf(b); }

template <class Run>
double MeanSeconds(benchmark::State& state, Run&& run) {
  double total = 0;
  long runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) state.SkipWithError("the scan did not find what it should");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  return runs > 0 ? total / static_cast<double>(runs) : 0;
}

void BM_ScanUnslept(benchmark::State& state, Base base, Scan scan) {
  UnsleptHeadless pc;
  App app(pc, AirportProgram());
  app.config.AirportDir = DataDirectory(base);
  FloorSeconds()[CaseName(base, scan)] = MeanSeconds(state, [&] { return RunScan(app, scan); });
}

void BM_ScanOnTerminal(benchmark::State& state, Base base, Scan scan) {
  const std::string directory = DataDirectory(base);
  Terminal& t = SharedTerminal();
  App app(t.platform, AirportProgram());
  app.config.AirportDir = directory;
  const double mean = MeanSeconds(state, [&] { return RunScan(app, scan); });
  if (const double floor = FloorSeconds()[CaseName(base, scan)]; floor > 0) state.counters["x_floor"] = mean / floor;
}

// The floors first, so that each terminal figure finds its own.
void Register() {
  for (Base b : {Base::Sound, Base::Holey})
    for (Scan s : {Scan::F2NoMatch, Scan::F3NoMatch, Scan::NameSearch}) {
      const std::string name = std::string(NameOf(s)) + "/" + NameOf(b);
      benchmark::RegisterBenchmark(("BM_ScanUnslept/" + name).c_str(), BM_ScanUnslept, b, s)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
      benchmark::RegisterBenchmark(("BM_ScanOnTerminal/" + name).c_str(), BM_ScanOnTerminal, b, s)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
}

const bool Registered = (Register(), true);

}  // namespace
}  // namespace nvk
