// nvdb import of a 9,998-row CSV into an empty airport data base, beside
// sqlite3's .import of the same file into a new data base file. Each run is
// its own process (fork, exec, wait4), timed from the fork to its end, as a
// user runs it; the data base is made anew before each run, outside the time.
// sqlite3 runs twice: as it comes (it syncs its file to the disk when the
// import commits) and with PRAGMA synchronous=OFF, which, like nvdb, leaves
// the writing to the system. Figures are medians; x_sqlite3 and
// x_sqlite3_nosync are nvdb's median over sqlite3's, measured in the same run.
// peak_MB is the largest resident size of a run, read from /proc at its end
// (VmHWM, under ptrace's exit stop): wait4's ru_maxrss would count the pages
// the process had from this one between fork and exec.
// Without sqlite3 on the PATH its runs are skipped with a message.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/process_run.h"
#include "store/airport_record.h"
#include "tests/support/sample_airports.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;
using bench::Finished;
using bench::Median;
using bench::OnPath;
using bench::PeakKiB;

constexpr int Rows = 9998;

struct ImportFiles {
  fs::path dir;
  fs::path csv;
};

// The CSV, as nvdb export writes it of the sample data base (records 2 to 9999), made once.
const ImportFiles& Files() {
  static const ImportFiles files = [] {
    ImportFiles f;
    f.dir = fs::temp_directory_path() / ("nvk-import-bench-" + std::to_string(::getpid()));
    fs::create_directories(f.dir);
    f.csv = f.dir / "airports.csv";
    std::ofstream out(f.csv, std::ios::binary);
    out << "RecordNumber";
    for (int n = 1; n <= FieldCount; ++n) out << ',' << AirportRecord.field(n).name;
    out << "\r\n";
    for (int i = 1; i <= Rows; ++i) {
      const FieldTexts fields = SampleAirport(i);
      out << i + 1;
      for (int n = 1; n <= FieldCount; ++n) out << ',' << fields[static_cast<size_t>(n)];
      out << "\r\n";
    }
    std::atexit([] { fs::remove_all(Files().dir); });
    return f;
  }();
  return files;
}

std::map<std::string, double>& Medians() {
  static std::map<std::string, double> medians;
  return medians;
}

// Times each run of a program; prepare runs before each one, outside the time.
template <class Prepare>
void TimedRuns(benchmark::State& state, const std::vector<std::string>& args, Prepare&& prepare,
               const std::string& name) {
  std::vector<double> times;
  for (auto _ : state) {
    prepare();
    const Finished f = bench::RunProgram(args);
    if (f.status != 0) {
      state.SkipWithError((args[0] + " failed").c_str());
      return;
    }
    state.SetIterationTime(f.seconds);
    times.push_back(f.seconds);
  }
  Medians()[name] = Median(times);
  state.counters["median_ms"] = Median(times) * 1000;
  state.counters["rows"] = Rows;
  // The memory in a run of its own, outside the time: ptrace stops it at its exit.
  prepare();
  if (const long peak = PeakKiB(args); peak > 0) state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
}

void Sqlite3Import(benchmark::State& state, bool sync) {
  const std::optional<std::string> sqlite3 = OnPath("sqlite3");
  if (!sqlite3) {
    state.SkipWithError("sqlite3 is not installed: its import is not measured (apt-get install sqlite3)");
    return;
  }
  const fs::path db = Files().dir / "airports.sqlite";
  std::vector<std::string> args{*sqlite3, db.string()};
  if (!sync) args.push_back("PRAGMA synchronous=OFF");
  args.push_back(".import --csv " + Files().csv.string() + " airports");
  TimedRuns(
      state, args, [&] { fs::remove(db); }, sync ? "sqlite3" : "sqlite3 nosync");
}

void BM_Sqlite3Import(benchmark::State& state) { Sqlite3Import(state, true); }
void BM_Sqlite3ImportNoSync(benchmark::State& state) { Sqlite3Import(state, false); }

void BM_NvdbImport(benchmark::State& state) {
  const fs::path db = Files().dir / "AIRPORT";
  const auto fresh = [&] {
    fs::remove_all(db);
    bench::RunProgram({NVDB_PROGRAM, "init", "airport", db.string()});
  };
  TimedRuns(state, {NVDB_PROGRAM, "import", "airport", db.string(), Files().csv.string()}, fresh, "nvdb");
  for (const char* floor : {"sqlite3", "sqlite3 nosync"}) {
    const auto found = Medians().find(floor);
    if (found != Medians().end() && found->second > 0)
      state.counters[std::string("x_") + (std::string(floor) == "sqlite3" ? "sqlite3" : "sqlite3_nosync")] =
          Medians()["nvdb"] / found->second;
  }
}

// The floors first: the nvdb figure reports its ratio to them.
BENCHMARK(BM_Sqlite3Import)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3ImportNoSync)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NvdbImport)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvk
