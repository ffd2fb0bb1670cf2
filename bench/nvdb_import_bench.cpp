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
using bench::OnPath;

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
  Medians()[sync ? "sqlite3" : "sqlite3_nosync"] = bench::TimedRuns(state, args, [&] { fs::remove(db); });
  state.counters["rows"] = Rows;
}

void BM_Sqlite3Import(benchmark::State& state) { Sqlite3Import(state, true); }
void BM_Sqlite3ImportNoSync(benchmark::State& state) { Sqlite3Import(state, false); }

void BM_NvdbImport(benchmark::State& state) {
  const fs::path db = Files().dir / "AIRPORT";
  const auto fresh = [&] {
    fs::remove_all(db);
    bench::RunProgram({NVDB_PROGRAM, "init", "airport", db.string()});
  };
  const double median =
      bench::TimedRuns(state, {NVDB_PROGRAM, "import", "airport", db.string(), Files().csv.string()}, fresh);
  state.counters["rows"] = Rows;
  for (const char* floor : {"sqlite3", "sqlite3_nosync"})
    if (const double theirs = Medians()[floor]; theirs > 0) state.counters[std::string("x_") + floor] = median / theirs;
}

// The floors first: the nvdb figure reports its ratio to them.
BENCHMARK(BM_Sqlite3Import)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite3ImportNoSync)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NvdbImport)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvk
