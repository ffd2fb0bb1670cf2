// What the store's scans cost on a 9999-record airport data base: the full
// scan through the letter indexes A to Z and a name-prefix search in one
// letter index of about 800 records, each through the store (LetterScan and
// its reads, as the programs run them: each record read through a read-only
// mapping of the map and the data file) and beside a floor that
// reads the files it needs once, whole, into memory and does the same work there.
// Each store figure carries its ratio to its floor (x_floor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// One read of the whole file.
std::string WholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

int16_t WordAt(const std::string& bytes, long position) {
  const auto at = static_cast<size_t>(position - 1) * 2;
  if (at + 2 > bytes.size()) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                                    (static_cast<uint8_t>(bytes[at + 1]) << 8)));
}

// The floor's record read: the slot's 20 fields copied out, as the store copies them.
void CopyFields(const std::string& data, long slot, FieldTexts& fields) {
  const size_t base = static_cast<size_t>(slot - 1) * AirportRecord.recordLength;
  for (int n = 1; n <= FieldCount; ++n) {
    const FieldSpec& f = AirportRecord.field(n);
    fields[static_cast<size_t>(n)].assign(data, base + static_cast<size_t>(f.offset), static_cast<size_t>(f.width));
  }
}

// Mean seconds per iteration of each floor, for the store figure's ratio.
std::map<std::string, double>& FloorSeconds() {
  static std::map<std::string, double> floors;
  return floors;
}

template <class Work>
void Timed(benchmark::State& state, Work&& work, double& mean) {
  double total = 0;
  long runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    work();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  mean = runs > 0 ? total / static_cast<double>(runs) : 0;
}

void ReportRatio(benchmark::State& state, const std::string& floorName, double storeMean) {
  const double floor = FloorSeconds()[floorName];
  if (floor > 0) state.counters["x_floor"] = storeMean / floor;
}

// ---- full scan: A to Z, every record read by number

void BM_FullScanFloor(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  long records = 0;
  Timed(state, [&] {
    const std::string map = WholeFile(db.dir / "RECORD.IDX");
    const std::string data = WholeFile(db.dir / "AIRPORT.DAT");
    FieldTexts fields;
    records = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string index = WholeFile(db.dir / (std::string(1, letter) + ".IDX"));
      const long end = std::min<long>(WordAt(index, 1), static_cast<long>(index.size() / 2));
      for (long p = 2; p <= end; ++p) {
        const int16_t number = WordAt(index, p);
        const int16_t slot = WordAt(map, number);
        if (slot < 2 || static_cast<size_t>(slot) * AirportRecord.recordLength > data.size()) continue;
        CopyFields(data, slot, fields);
        benchmark::DoNotOptimize(fields[1].data());
        ++records;
      }
    }
  }, FloorSeconds()["full scan"]);
  state.counters["records"] = static_cast<double>(records);
}

// The full scan as the listings run it: the 26 letter scans share one
// ScanFiles, so the map and the data file are mapped once; with files of its
// own each letter's scan maps them anew.
void FullScanThroughTheStore(benchmark::State& state, bool shared) {
  const BenchDataBase& db = Bench();
  StoreRun run(db.prefixDir());
  long records = 0;
  double mean = 0;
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
  Timed(state, [&] {
    records = 0;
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
  }, mean);
  state.counters["records"] = static_cast<double>(records);
  ReportRatio(state, "full scan", mean);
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
  double mean = 0;
  Timed(state, [&] {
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
  }, mean);
  state.counters["records"] = static_cast<double>(records);
  ReportRatio(state, "full scan", mean);
}

// The scan as the store ran it before it mapped its files: the map and the
// data file held open for each letter, two pread calls per record (the map
// entry, the data slot).
void BM_FullScanPreadPerRecord(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  DosFiles dos;
  const DataBaseFiles files(dos, AirportRecord, db.prefixDir());
  long records = 0;
  double mean = 0;
  Timed(state, [&] {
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
  }, mean);
  state.counters["records"] = static_cast<double>(records);
  ReportRatio(state, "full scan", mean);
}

// What one read per record would cost: the map read whole once, only the data
// slots read from the file (not what the store does: it reads the map entry
// from the file too). The least a scan that reads each record when needed costs.
void BM_FullScanOneReadPerRecord(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  DosFiles dos;
  const DataBaseFiles files(dos, AirportRecord, db.prefixDir());
  long records = 0;
  double mean = 0;
  Timed(state, [&] {
    const std::string map = WholeFile(db.dir / "RECORD.IDX");
    const std::optional<DataFile> data = files.openExistingData();
    records = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const std::string index = WholeFile(db.dir / (std::string(1, letter) + ".IDX"));
      const long end = std::min<long>(WordAt(index, 1), static_cast<long>(index.size() / 2));
      for (long p = 2; p <= end; ++p) {
        const std::optional<FieldTexts> fields = data->readHeldSlot(WordAt(map, WordAt(index, p)));
        if (!fields) continue;
        benchmark::DoNotOptimize((*fields)[1].data());
        ++records;
      }
    }
  }, mean);
  state.counters["records"] = static_cast<double>(records);
  ReportRatio(state, "full scan", mean);
}

// ---- name-prefix search in one letter index

void BM_PrefixSearchFloor(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  long matches = 0, entries = 0;
  Timed(state, [&] {
    const std::string map = WholeFile(db.dir / "RECORD.IDX");
    const std::string data = WholeFile(db.dir / "AIRPORT.DAT");
    const std::string index = WholeFile(db.dir / (std::string(1, db.searchLetter) + ".IDX"));
    FieldTexts fields;
    matches = 0;
    const long end = std::min<long>(WordAt(index, 1), static_cast<long>(index.size() / 2));
    entries = end - 1;
    for (long p = 2; p <= end; ++p) {
      const int16_t slot = WordAt(map, WordAt(index, p));
      if (slot < 2 || static_cast<size_t>(slot) * AirportRecord.recordLength > data.size()) continue;
      CopyFields(data, slot, fields);
      if (fields[1].compare(0, db.prefix.size(), db.prefix) == 0) ++matches;
    }
  }, FloorSeconds()["prefix search"]);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["matches"] = static_cast<double>(matches);
}

void BM_PrefixSearchStore(benchmark::State& state) {
  const BenchDataBase& db = Bench();
  StoreRun run(db.prefixDir());
  long matches = 0, entries = 0;
  double mean = 0;
  Timed(state, [&] {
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
  }, mean);
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["matches"] = static_cast<double>(matches);
  ReportRatio(state, "prefix search", mean);
}

// Each floor runs before its store figure, which reports the ratio.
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
