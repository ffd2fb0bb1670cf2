// nvdb import --from ourairports of world-sized OurAirports files
// (bench/ourairports_world.h, made once), beside sqlite3 .import of the same
// four files into an empty in-memory data base: one busy region (2000
// airports) and a whole country (9998 of its airports, --limit). Each run is
// its own process timed from fork to exit (bench/process_run.h); the airport
// data base is made anew before each nvdb run, outside the time. Figures are
// medians; x_sqlite3 is nvdb's median over sqlite3's, measured in the same
// run, and peak_MB the largest resident size of a run of its own. Without
// sqlite3 on the PATH its run is skipped with a message.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ourairports_world.h"
#include "bench/process_run.h"

namespace nvk::bench {
namespace {

namespace fs = std::filesystem;

struct World {
  fs::path dir;
  OurAirportsWorld files;
};

const World& TheWorld() {
  static const World world = [] {
    World w;
    w.dir = fs::temp_directory_path() / ("nvk-ourairports-bench-" + std::to_string(::getpid()));
    w.files = WriteOurAirportsWorld(w.dir);
    std::atexit([] { fs::remove_all(TheWorld().dir); });
    return w;
  }();
  return world;
}

double& Sqlite3Median() {
  static double median = 0;
  return median;
}

void BM_Sqlite3ImportOurAirports(benchmark::State& state) {
  const std::optional<std::string> sqlite3 = OnPath("sqlite3");
  if (!sqlite3) {
    state.SkipWithError("sqlite3 is not installed: its import is not measured (apt-get install sqlite3)");
    return;
  }
  const OurAirportsWorld& w = TheWorld().files;
  Sqlite3Median() = TimedRuns(state,
                              {*sqlite3, ":memory:", ".import --csv " + w.airports.string() + " airports",
                               ".import --csv " + w.frequencies.string() + " frequencies",
                               ".import --csv " + w.navaids.string() + " navaids",
                               ".import --csv " + w.runways.string() + " runways"},
                              [] {});
  state.counters["MB_read"] = static_cast<double>(w.bytes) / 1e6;
}

void NvdbImport(benchmark::State& state, const std::vector<std::string>& filters) {
  const fs::path db = TheWorld().dir / "AIRPORT";
  std::vector<std::string> args{NVDB_PROGRAM, "import", "airport", db.string(), TheWorld().files.airports.string(),
                                "--from", "ourairports"};
  args.insert(args.end(), filters.begin(), filters.end());
  const double median = TimedRuns(state, args, [&] {
    fs::remove_all(db);
    RunProgram({NVDB_PROGRAM, "init", "airport", db.string()});
  });
  state.counters["MB_read"] = static_cast<double>(TheWorld().files.bytes) / 1e6;
  if (Sqlite3Median() > 0) state.counters["x_sqlite3"] = median / Sqlite3Median();
}

void BM_NvdbImportOurAirportsRegion(benchmark::State& state) {
  NvdbImport(state, {"--region", TheWorld().files.busyRegion});
}
void BM_NvdbImportOurAirportsCountry(benchmark::State& state) {
  NvdbImport(state, {"--country", TheWorld().files.bigCountry, "--limit", "9998"});
}

// sqlite3 first: the nvdb figures report their ratio to it.
BENCHMARK(BM_Sqlite3ImportOurAirports)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NvdbImportOurAirportsRegion)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NvdbImportOurAirportsCountry)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvk::bench
