// What the store's scans cost on a 9998-record airport data base (numbers 2
// to 9999): the full scan through the letter indexes A to Z and a name-prefix
// search in one letter index of about 800 records, each through the store
// (LetterScan and its reads, as the programs run them: each record read
// through a read-only mapping of the map and the data file) and beside a floor
// that does the same work straight from the file format (bench/floor_files.h):
// the map and the data file mapped, the letter index read whole, each listed
// record's slot copied out when it is needed. Each figure carries its ratio to
// its floor (x_floor), which runs after each of its runs (bench/floor_ratio.h).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/floor_files.h"
#include "bench/floor_ratio.h"
#include "screen/platform/headless.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"
#include "store/record_store.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;

constexpr int LastNumber = 9999;  // records 2 to 9999: every number in use
constexpr long SearchLetterSize = 800;

// The demo airports' names, cycled with a running number so every name is new.
std::vector<std::string> DemoNames() {
  std::ifstream in(std::string(NVKIT_SOURCE_DIR) + "/demo/airports.csv");
  std::vector<std::string> names;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::string name = line.substr(0, line.find(','));
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') names.push_back(name.substr(0, 15));
  }
  return names;
}

struct BenchDataBase {
  fs::path dir;
  char searchLetter = 'A';  // the letter whose index holds nearest 800 records
  std::string prefix;       // a name prefix found in that index

  BenchDataBase() {
    dir = fs::temp_directory_path() / ("nvk-store-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    DosFiles dos;
    const DataBaseFiles files(dos, AirportRecord, dir.string() + "/");
    files.createEmpty();
    const std::vector<std::string> names = DemoNames();
    std::map<char, long> perLetter;
    for (int number = 2; number <= LastNumber; ++number) {
      FieldTexts f;
      f[1] = names[static_cast<size_t>(number) % names.size()] + " " + std::to_string(number);
      f[2] = "CO";
      f[3] = std::to_string(number % 9000);
      f[19] = "BENCH RECORD " + std::to_string(number);
      files.append(static_cast<int16_t>(number), f);
      ++perLetter[f[1][0]];
    }
    long best = -1;
    for (auto [letter, count] : perLetter)
      if (best < 0 || std::labs(count - SearchLetterSize) < std::labs(best - SearchLetterSize)) {
        best = count;
        searchLetter = letter;
      }
    for (const std::string& n : names)
      if (n[0] == searchLetter) {
        prefix = n.substr(0, 3);
        break;
      }
  }
  ~BenchDataBase() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string prefixDir() const { return dir.string() + "/"; }
};

const BenchDataBase& Bench() {
  static const BenchDataBase db;
  return db;
}

// The store's programs' state for one scan run.
struct StoreRun {
  HeadlessPlatform pc;
  std::string directory;
  RecordStore store;
  explicit StoreRun(const std::string& dir) : directory(dir), store(pc.files(), AirportRecord, directory, false) {}
};

// The floors' record read: the slot's bytes copied out whole, in one go.
using SlotBytes = std::array<unsigned char, floor::AirportSlotLength>;
void CopySlot(const floor::MappedFile& data, long offset, SlotBytes& slot) {
  std::memcpy(slot.data(), data.bytes() + offset, slot.size());
}

std::string FileIn(const fs::path& dir, const std::string& name) { return (dir / name).string(); }
std::string IndexOf(const fs::path& dir, char letter) { return FileIn(dir, std::string(1, letter) + ".IDX"); }

// ---- full scan: A to Z, every record read by number

// The floor's full scan; returns the records read.
long FullScanFloor() {
  const fs::path& dir = Bench().dir;
  const floor::MappedFile map(FileIn(dir, "RECORD.IDX"));
  const floor::MappedFile data(FileIn(dir, "AIRPORT.DAT"));
  static floor::LetterIndex index;
  SlotBytes slot;
  long records = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    index.read(IndexOf(dir, letter));
    for (long p = 2; p <= index.end; ++p) {
      const long offset = floor::SlotOffset(map, data, slot.size(), index.numberAt(p));
      if (offset < 0) continue;
      CopySlot(data, offset, slot);
      benchmark::DoNotOptimize(slot.data());
      ++records;
    }
  }
  return records;
}

void FullScanFloorRun() { benchmark::DoNotOptimize(FullScanFloor()); }

void BM_FullScanFloor(benchmark::State& state) {
  Bench();
  for (auto _ : state) FullScanFloorRun();
  state.counters["records"] = static_cast<double>(FullScanFloor());
}

// The full scan as the listings run it: the 26 letter scans share one
// ScanFiles, so the map and the data file are mapped once; with files of its
// own each letter's scan maps them anew.
void FullScanThroughTheStore(benchmark::State& state, bool shared) {
  const BenchDataBase& db = Bench();
  StoreRun run(db.prefixDir());
  long records = 0;
  RunTimer timer;
  FloorBeside beside(FullScanFloorRun);
  const auto scanLetter = [&](LetterScan& scan) {
    for (long p = 2; p <= scan.endPosition(); ++p) {
      const int16_t number = scan.numberAt(p);
      if (number == 0) continue;
      scan.read(number);
      if (run.store.CurrentRecord.NoSuchRecord) continue;
      benchmark::DoNotOptimize(run.store.CurrentRecord.RecordFields[1].data());
      ++records;
    }
  };
  for (auto _ : state) {
    timer.start();
    records = 0;
    {
      ScanFiles files(run.store);
      for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (shared) {
          LetterScan scan(files, letter);
          scanLetter(scan);
        } else {
          LetterScan scan(run.store, letter);
          scanLetter(scan);
        }
      }
    }
    timer.stop();
    beside.run(state);
  }
  state.counters["records"] = static_cast<double>(records);
  beside.report(state, timer.mean());
}

void BM_FullScanStore(benchmark::State& state) { FullScanThroughTheStore(state, true); }
void BM_FullScanStoreMappedPerLetter(benchmark::State& state) { FullScanThroughTheStore(state, false); }

// The same scan with every record read by the store's single-record read,
// which opens and closes the map and the data file each time.
void BM_FullScanOpenPerRecord(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  StoreRun run(db.prefixDir());
  const DataBaseFiles files(run.pc.files(), AirportRecord, db.prefixDir());
  long records = 0;
  RunTimer timer;
  FloorBeside beside(FullScanFloorRun);
  for (auto _ : state) {
    timer.start();
    records = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::vector<int16_t> entries = files.openIndex(letter).entries();
      for (int16_t number : entries) {
        run.store.CurrentRecord.RecordNumber = number;
        ReadRecordByNumber(run.store);
        if (run.store.CurrentRecord.NoSuchRecord) continue;
        benchmark::DoNotOptimize(run.store.CurrentRecord.RecordFields[1].data());
        ++records;
      }
    }
    timer.stop();
    beside.run(state);
  }
  state.counters["records"] = static_cast<double>(records);
  beside.report(state, timer.mean());
}

// The scan as the store ran it before it mapped its files: the map and the
// data file held open for each letter, two pread calls per record (the map
// entry, the data slot).
void BM_FullScanPreadPerRecord(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  DosFiles dos;
  const DataBaseFiles files(dos, AirportRecord, db.prefixDir());
  long records = 0;
  RunTimer timer;
  FloorBeside beside(FullScanFloorRun);
  for (auto _ : state) {
    timer.start();
    FieldTexts fields;
    records = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::vector<int16_t> entries = files.openIndex(letter).entries();
      const RecordMapFile map = files.openMap();
      DataFile data = files.openData();
      for (int16_t number : entries) {
        if (!data.readHeldSlot(map.slotOf(number), fields)) continue;
        benchmark::DoNotOptimize(fields[1].data());
        ++records;
      }
    }
    timer.stop();
    beside.run(state);
  }
  state.counters["records"] = static_cast<double>(records);
  beside.report(state, timer.mean());
}

// What one read per record would cost: the map read whole once, only the data
// slots read from the file (not what the store does: it reads the map entry
// from the file too). The least a scan that makes a system call per record costs.
void BM_FullScanOneReadPerRecord(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  DosFiles dos;
  const DataBaseFiles files(dos, AirportRecord, db.prefixDir());
  long records = 0;
  RunTimer timer;
  FloorBeside beside(FullScanFloorRun);
  std::vector<unsigned char> map;
  floor::LetterIndex index;
  for (auto _ : state) {
    timer.start();
    floor::ReadWholeFile(FileIn(db.dir, "RECORD.IDX"), map);
    const std::optional<DataFile> data = files.openExistingData();
    records = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      index.read(IndexOf(db.dir, letter));
      for (long p = 2; p <= index.end; ++p) {
        const std::optional<FieldTexts> fields =
            data->readHeldSlot(floor::WordAt(map.data(), map.size(), index.numberAt(p)));
        if (!fields) continue;
        benchmark::DoNotOptimize((*fields)[1].data());
        ++records;
      }
    }
    timer.stop();
    beside.run(state);
  }
  state.counters["records"] = static_cast<double>(records);
  beside.report(state, timer.mean());
}

// ---- name-prefix search in one letter index

// The floor's prefix search; returns the matches.
long PrefixSearchFloor() {
  const BenchDataBase& db = Bench();
  const floor::MappedFile map(FileIn(db.dir, "RECORD.IDX"));
  const floor::MappedFile data(FileIn(db.dir, "AIRPORT.DAT"));
  static floor::LetterIndex index;
  index.read(IndexOf(db.dir, db.searchLetter));
  SlotBytes slot;
  long matches = 0;
  for (long p = 2; p <= index.end; ++p) {
    const long offset = floor::SlotOffset(map, data, slot.size(), index.numberAt(p));
    if (offset < 0) continue;
    CopySlot(data, offset, slot);
    if (std::memcmp(slot.data() + floor::AirportName.offset, db.prefix.data(), db.prefix.size()) == 0) ++matches;
  }
  return matches;
}

void PrefixSearchFloorRun() { benchmark::DoNotOptimize(PrefixSearchFloor()); }

void BM_PrefixSearchFloor(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  for (auto _ : state) PrefixSearchFloorRun();
  floor::LetterIndex index;
  index.read(IndexOf(db.dir, db.searchLetter));
  state.counters["entries"] = static_cast<double>(index.end - 1);
  state.counters["matches"] = static_cast<double>(PrefixSearchFloor());
}

void BM_PrefixSearchStore(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  StoreRun run(db.prefixDir());
  long matches = 0, entries = 0;
  RunTimer timer;
  FloorBeside beside(PrefixSearchFloorRun);
  for (auto _ : state) {
    timer.start();
    matches = 0;
    LetterScan scan(run.store, db.searchLetter);
    entries = scan.endPosition() - 1;
    for (long p = 2; p <= scan.endPosition(); ++p) {
      const int16_t number = scan.numberAt(p);
      if (number == 0) continue;
      scan.read(number);
      if (run.store.CurrentRecord.NoSuchRecord) continue;
      if (run.store.CurrentRecord.RecordFields[1].compare(0, db.prefix.size(), db.prefix) == 0) ++matches;
    }
    scan.close();
    timer.stop();
    beside.run(state);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["matches"] = static_cast<double>(matches);
  if (matches != PrefixSearchFloor()) state.SkipWithError("the floor finds other matches");
  beside.report(state, timer.mean());
}

// Each floor alone, then the figures with their ratio to the floor run beside them.
BENCHMARK(BM_FullScanFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanStoreMappedPerLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanPreadPerRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanOneReadPerRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanOpenPerRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearchFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefixSearchStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nvk
