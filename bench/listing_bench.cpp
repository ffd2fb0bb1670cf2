// The F1 listing of a full airport data base (record numbers 2 to 9999):
// on the headless screen, on a real terminal (the terminal platform on an
// 80 x 25 pseudo-terminal, counting the bytes it writes), the store's reads
// alone, and a floor that does the listing's work straight from the file
// format. Each figure carries its ratio to the floor (x_floor), which runs
// after each of its runs (bench/floor_ratio.h).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "airport/airport_program.h"
#include "bench/bench_terminal.h"
#include "bench/floor_files.h"
#include "bench/floor_ratio.h"
#include "reports/listing.h"
#include "run/app.h"
#include "screen/platform/headless.h"
#include "store/record_store.h"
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

// The listing's floor: its work written straight from the file format, sharing
// no code with the program. The record map and the data file are mapped, each
// letter index read whole; per letter the listed records' names are folded to
// capitals once, into fixed keys, and sorted by the same Shell-sort steps as
// the listing (the gaps g div 3 + 1, a gapped insertion per pass: the same
// comparisons, so equal names come out in the same order); each line is built
// in a fixed buffer and written at row 18 of an 80 x 25 array of cells whose
// rows 7 to 18 scroll up by one after it.
class ListingFloor {
 public:
  static constexpr int Rows = 25, Cols = 80, Top = 7, Bottom = 18;
  static constexpr unsigned char ListAttribute = 7;  // light grey on black
  struct Cell {
    unsigned char ch, attr;
  };
  using Key = std::array<unsigned char, floor::AirportName.width>;

  // Lists every record; returns how many lines were shown.
  long run(const std::filesystem::path& dataDir) {
    const floor::MappedFile map((dataDir / "RECORD.IDX").string());
    const floor::MappedFile data((dataDir / "AIRPORT.DAT").string());
    long shown = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      index_.read((dataDir / (std::string(1, letter) + ".IDX")).string());
      shown += listLetter(map, data);
    }
    return shown;
  }

  Cell cell(int row, int col) const { return cells_[static_cast<size_t>((row - 1) * Cols + col - 1)]; }

 private:
  long listLetter(const floor::MappedFile& map, const floor::MappedFile& data) {
    // Positions 0 and 1 stand for the empty name that sorts first.
    const auto size = static_cast<size_t>(index_.end + 3);
    keys_.resize(size);
    slots_.resize(size);
    numbers_.resize(size);
    order_.assign(size, 0);
    int last = 1;
    for (long i = 2; i <= index_.end; ++i) {
      const int16_t number = index_.numberAt(i);
      const long offset = floor::SlotOffset(map, data, floor::AirportSlotLength, number);
      if (offset < 0) continue;
      const auto p = static_cast<size_t>(++last);
      const unsigned char* name = data.bytes() + offset + floor::AirportName.offset;
      for (size_t k = 0; k < Key{}.size(); ++k)
        keys_[p][k] = name[k] >= 'a' && name[k] <= 'z' ? static_cast<unsigned char>(name[k] - 32) : name[k];
      slots_[p] = offset;
      numbers_[p] = number;
      order_[p] = static_cast<int16_t>(p);
    }
    sort(last);
    for (int p = 2; p <= last; ++p) {
      const auto q = static_cast<size_t>(order_[static_cast<size_t>(p)]);
      showLine(numbers_[q], data.bytes() + slots_[q]);
    }
    return last - 1;
  }

  // Position 0 holds the empty name, less than every stored one.
  bool less(int16_t a, int16_t b) const {
    if (a == 0 || b == 0) return a == 0 && b != 0;
    return std::memcmp(keys_[static_cast<size_t>(a)].data(), keys_[static_cast<size_t>(b)].data(), Key{}.size()) < 0;
  }

  void sort(int n) {
    if (n <= 1) return;
    int16_t* at = order_.data();
    int g = n;
    while (g > 1) {
      g = g / 3 + 1;
      for (int i = 1; i <= n - g; ++i) {
        if (!less(at[i + g], at[i])) continue;
        const int16_t t = at[i + g];
        int j = i;
        for (;;) {
          at[j + g] = at[j];
          j -= g;
          if (j < 1 || !less(t, at[j])) break;
        }
        at[j + g] = t;
      }
    }
  }

  // Number right-aligned in 5, name, state, altitude, VOR name and frequency.
  void showLine(int16_t number, const unsigned char* slot) {
    char line[Cols];
    size_t n = 0;
    const auto blanks = [&](size_t count) {
      std::memset(line + n, ' ', count);
      n += count;
    };
    const auto field = [&](floor::FieldAt f) {
      std::memcpy(line + n, slot + f.offset, f.width);
      n += f.width;
    };
    blanks(5);
    for (int v = number, k = 4; v > 0 && k >= 0; v /= 10, --k) line[k] = static_cast<char>('0' + v % 10);
    blanks(1);
    field(floor::AirportName);
    blanks(1);
    field(floor::State);
    blanks(5);
    field(floor::Altitude);
    blanks(2);
    field(floor::VorName);
    blanks(4);
    field(floor::VorFrequency);
    Cell* row = &cells_[static_cast<size_t>((Bottom - 1) * Cols)];
    for (size_t c = 0; c < n; ++c) row[c] = Cell{static_cast<unsigned char>(line[c]), ListAttribute};
    std::memmove(&cells_[static_cast<size_t>((Top - 1) * Cols)], &cells_[static_cast<size_t>(Top * Cols)],
                 sizeof(Cell) * Cols * (Bottom - Top));
    for (int c = 0; c < Cols; ++c) row[c] = Cell{' ', ListAttribute};
  }

  floor::LetterIndex index_;
  std::vector<Key> keys_;
  std::vector<long> slots_;
  std::vector<int16_t> numbers_;
  std::vector<int16_t> order_;
  std::array<Cell, Rows * Cols> cells_{};
};

void FloorRun() {
  static ListingFloor listing;
  benchmark::DoNotOptimize(listing.run(WorkDir() / "AIRPORT"));
}

// No key is ever waiting during the list, and no view is kept per poll.
class QuietHeadless : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  bool keyWaiting() override { return false; }
};

// The airport program's run on the benchmark's data base.
struct BenchApp : App {
  explicit BenchApp(Platform& platform) : App(platform, AirportProgram()) { config.AirportDir = DataDirectory; }
};

// Whether the floor did the listing's work: every record, and the same
// last twelve lines on the list area as the listing left.
bool FloorShowsWhatTheListingShows(const CellScreen& screen) {
  ListingFloor listing;
  if (listing.run(WorkDir() / "AIRPORT") != Records) return false;
  for (int row = ListingFloor::Top; row <= ListingFloor::Bottom; ++row)
    for (int col = 1; col <= ListingFloor::Cols; ++col) {
      const Cell c = screen.cell(row, col);
      const ListingFloor::Cell f = listing.cell(row, col);
      if (c.ch != f.ch || c.attr != f.attr) return false;
    }
  return true;
}

void BM_ListAllFloor(benchmark::State& state) {
  WorkDir();
  for (auto _ : state) FloorRun();
}

void BM_ListAllHeadless(benchmark::State& state) {
  QuietHeadless pc(WorkDir());
  BenchApp app(pc);
  RunTimer timer;
  FloorBeside beside(FloorRun);
  for (auto _ : state) {
    timer.start();
    ListAllRecords(app);
    timer.stop();
    if (app.reports.MatchedCount != Records) state.SkipWithError("not every record was listed");
    beside.run(state);
  }
  if (!FloorShowsWhatTheListingShows(pc.screen())) state.SkipWithError("the floor's list differs from the listing's");
  state.counters["records"] = static_cast<double>(app.reports.MatchedCount);
  beside.report(state, timer.mean());
}

void BM_ListAllTerminal(benchmark::State& state) {
  WorkDir();
  Terminal& t = SharedTerminal();
  BenchApp app(t.platform);
  uint64_t written = 0;
  RunTimer timer;
  FloorBeside beside(FloorRun);
  for (auto _ : state) {
    state.PauseTiming();
    t.platform.screen().setColor(7, 0);
    t.platform.screen().clearScreen();
    t.platform.showFrame(0);
    const uint64_t before = t.pty.settledBytes();
    state.ResumeTiming();
    timer.start();
    ListAllRecords(app);
    t.platform.showFrame(0);  // the statistics window would wait for a key: the last lines are shown
    timer.stop();
    state.PauseTiming();
    // The floor right after the listing, before the wait for the terminal's
    // output to settle: with the data as warm as for the other figures.
    beside.runWhilePaused();
    written += t.pty.settledBytes() - before;
    if (app.reports.MatchedCount != Records) state.SkipWithError("not every record was listed");
    state.ResumeTiming();
  }
  state.counters["bytes_per_run"] =
      benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
  beside.report(state, timer.mean());
}

// Only the record reads the listing makes, as it makes them: through one
// ScanFiles the letters' scans share, every record of every letter index read twice (once for its
// name, once for its line) through the store.
void BM_ListAllStoreReads(benchmark::State& state) {
  QuietHeadless pc(WorkDir());
  BenchApp app(pc);
  RunTimer timer;
  FloorBeside beside(FloorRun);
  for (auto _ : state) {
    timer.start();
    long reads = 0;
    ScanFiles files(app.store);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      LetterScan scan(files, letter);
      for (int pass = 0; pass < 2; ++pass)
        for (long p = 2; p <= scan.endPosition(); ++p) {
          scan.read(scan.numberAt(p));
          ++reads;
        }
    }
    files.close();
    benchmark::DoNotOptimize(reads);
    timer.stop();
    beside.run(state);
  }
  beside.report(state, timer.mean());
}

// The floor alone, then each figure with its ratio to the floor run beside it.
BENCHMARK(BM_ListAllFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAllStoreReads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAllHeadless)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListAllTerminal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace nvk
