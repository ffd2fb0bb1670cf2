// nvdb's export, check and reindex of a 9,998-record airport data base
// (numbers 2 to 9999, written by the store as make_sample_airports writes
// them), each run in this process as the command line runs it, by turns with a
// floor that reads the same files once (one read call a file), does the same
// work in memory and shares no code with nvdb but the file format; x_floor is
// the ratio. The peak memory of each command is measured on the built binary.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/process_run.h"
#include "nvdb/commands.h"
#include "tests/support/sample_airports.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;

constexpr int Records = 9998;
constexpr size_t SlotLength = 267;   // an airport record
constexpr size_t NameWidth = 20;     // its first field
constexpr int LastNumber = 9999;

const fs::path& BenchDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("nvk-nvdb-bench-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    WriteSampleAirports(DosFiles(d), "", Records);
    std::atexit([] { fs::remove_all(BenchDir()); });
    return d;
  }();
  return dir;
}

// ---- the floors' own file reading: each file whole, with one read call

// A file's bytes in a buffer that is not cleared first.
class FileBytes {
 public:
  explicit FileBytes(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st{};
    ::fstat(fd, &st);
    bytes_.reset(new char[static_cast<size_t>(st.st_size)]);
    while (size_ < static_cast<size_t>(st.st_size)) {
      const ssize_t got = ::read(fd, bytes_.get() + size_, static_cast<size_t>(st.st_size) - size_);
      if (got <= 0) break;
      size_ += static_cast<size_t>(got);
    }
    ::close(fd);
  }
  std::string_view view() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;
};

int Word(std::string_view bytes, size_t position) {
  const size_t at = (position - 1) * 2;
  if (at + 2 > bytes.size()) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                                    (static_cast<uint8_t>(bytes[at + 1]) << 8)));
}

struct FloorFiles {
  std::vector<FileBytes> held;  // the map, the data file, A.IDX to Z.IDX
  std::string_view map, data;
  std::array<std::string_view, 26> letters;
  std::vector<std::string> strays;  // *.IDX.NEW
};

FloorFiles ReadFloorFiles(const fs::path& dir) {
  FloorFiles f;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.size() > 8 && name.compare(name.size() - 8, 8, ".IDX.NEW") == 0) f.strays.push_back(name);
    }
    ::closedir(d);
  }
  f.held.reserve(28);
  f.map = f.held.emplace_back(dir / "RECORD.IDX").view();
  f.data = f.held.emplace_back(dir / "AIRPORT.DAT").view();
  for (int l = 0; l < 26; ++l)
    f.letters[static_cast<size_t>(l)] = f.held.emplace_back(dir / (std::string(1, char('A' + l)) + ".IDX")).view();
  return f;
}

// What the floors find of the records: each number's slot and name initial.
struct FloorRecords {
  std::vector<int> slotOf = std::vector<int>(LastNumber + 1, 0);  // 0: no record
  std::vector<char> initialOf = std::vector<char>(LastNumber + 1, 0);
  long count = 0;
  long damage = 0;
};

char Initial(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return c >= 'A' && c <= 'Z' ? c : 0;
}

// The checks of the record map against the data file.
FloorRecords FloorMap(const FloorFiles& f) {
  FloorRecords r;
  const long slots = static_cast<long>((f.data.size() + SlotLength - 1) / SlotLength);
  const int counter = std::max(1, Word(f.map, 1));
  if (f.map.size() % 2 != 0) ++r.damage;
  if (f.data.size() % SlotLength != 0) ++r.damage;
  if (counter != std::max(1L, slots)) ++r.damage;
  std::vector<int> ownerOfSlot(static_cast<size_t>(slots) + 1, 0);
  const size_t positions = std::min<size_t>(f.map.size() / 2, LastNumber);
  for (size_t n = 2; n <= positions; ++n) {
    const int slot = Word(f.map, n);
    if (slot == 0) continue;
    if (slot < 2 || slot > slots) {
      ++r.damage;
      continue;
    }
    if (slot > counter) ++r.damage;
    if (ownerOfSlot[static_cast<size_t>(slot)] != 0) ++r.damage;
    ownerOfSlot[static_cast<size_t>(slot)] = static_cast<int>(n);
    const size_t at = static_cast<size_t>(slot - 1) * SlotLength;
    if (f.data[at] == '\0') {
      ++r.damage;  // a slot of zeros or a name beginning with byte 0
      continue;
    }
    r.slotOf[n] = slot;
    r.initialOf[n] = Initial(f.data[at]);
    ++r.count;
  }
  for (long s = 2; s <= slots; ++s)
    if (ownerOfSlot[static_cast<size_t>(s)] == 0 && f.data[static_cast<size_t>(s - 1) * SlotLength] != '\0') {
      ++r.damage;  // a record no map entry reaches (counted, the floor names nothing)
      break;
    }
  return r;
}

// The end position clamped as the programs clamp it.
size_t EndOf(std::string_view index) {
  const int end = Word(index, 1);
  return static_cast<size_t>(std::clamp<long>(end, 1, static_cast<long>(index.size() / 2)));
}

std::string FloorCheck(const fs::path& dir) {
  const FloorFiles f = ReadFloorFiles(dir);
  FloorRecords r = FloorMap(f);
  long notes = static_cast<long>(f.strays.size());
  std::vector<uint32_t> listedUnder(LastNumber + 1, 0);  // a bit for each letter listing the number
  std::vector<uint8_t> listings(LastNumber + 1, 0);
  for (int l = 0; l < 26; ++l) {
    const std::string_view index = f.letters[static_cast<size_t>(l)];
    if (index.size() % 2 != 0) ++r.damage;
    if (index.size() < 2) {
      ++notes;
      continue;
    }
    const int raw = Word(index, 1);
    if (raw < 1 || static_cast<size_t>(raw) > index.size() / 2) ++r.damage;
    const size_t end = EndOf(index);
    for (size_t p = 2; p <= end; ++p) {
      const int number = Word(index, p);
      if (number < 2 || number > LastNumber) {
        ++r.damage;
        continue;
      }
      listedUnder[static_cast<size_t>(number)] |= 1u << l;
      if (++listings[static_cast<size_t>(number)] == 2) ++r.damage;
      if (r.slotOf[static_cast<size_t>(number)] == 0) ++notes;
    }
  }
  for (size_t n = 2; n <= LastNumber; ++n) {
    if (r.slotOf[n] == 0) continue;
    const char initial = r.initialOf[n];
    if (initial == 0) {
      ++notes;
    } else if ((listedUnder[n] & (1u << (initial - 'A'))) == 0) {
      ++(listedUnder[n] != 0 ? notes : r.damage);
    }
  }
  return std::to_string(r.count) + " records, " + std::to_string(r.damage) + " damages, " + std::to_string(notes) +
         " notes\n";
}

std::string Words(const std::vector<int>& values) {
  std::string out;
  for (int v : values) {
    const auto u = static_cast<uint16_t>(v);
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

// Rebuilds each letter index as reindex does and writes those that change:
// a fresh file beside the old one, renamed into its place.
long FloorReindex(const fs::path& dir) {
  const FloorFiles f = ReadFloorFiles(dir);
  const FloorRecords r = FloorMap(f);
  for (const std::string& stray : f.strays) ::unlink((dir / stray).c_str());
  std::vector<uint8_t> taken(LastNumber + 1, 0);
  long rewritten = 0;
  for (int l = 0; l < 26; ++l) {
    const char letter = static_cast<char>('A' + l);
    const std::string_view index = f.letters[static_cast<size_t>(l)];
    std::vector<int> entries{0};
    for (size_t p = 2, end = EndOf(index); p <= end; ++p) {
      const int number = Word(index, p);
      if (number < 2 || number > LastNumber || r.initialOf[static_cast<size_t>(number)] != letter ||
          taken[static_cast<size_t>(number)])
        continue;
      taken[static_cast<size_t>(number)] = 1;
      entries.push_back(number);
    }
    std::vector<std::pair<int, int>> added;  // (slot, number)
    for (int n = 2; n <= LastNumber; ++n)
      if (r.initialOf[static_cast<size_t>(n)] == letter && !taken[static_cast<size_t>(n)])
        added.emplace_back(r.slotOf[static_cast<size_t>(n)], n);
    std::sort(added.begin(), added.end());
    for (const auto& [slot, number] : added) entries.push_back(number);
    entries[0] = static_cast<int>(entries.size());
    const std::string bytes = Words(entries);
    // An index that already holds exactly these entries stays as it is.
    if (index.size() % 2 == 0 && index.size() >= bytes.size() && index.compare(0, bytes.size(), bytes) == 0) continue;
    const fs::path target = dir / (std::string(1, letter) + ".IDX");
    const fs::path fresh = dir / (std::string(1, letter) + ".IDX.NEW");
    ::unlink(fresh.c_str());
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) continue;
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      ::close(fd);
      continue;
    }
    ::close(fd);
    ::rename(fresh.c_str(), target.c_str());
    ++rewritten;
  }
  return rewritten;
}

// Code page 437 below 32 and above 126 as UTF-8, for the export floor.
constexpr const char* LowGlyphs[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
                                       "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};
constexpr const char* HighGlyphs[129] = {
    "⌂", "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å", "É", "æ", "Æ", "ô", "ö",
    "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ", "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬",
    "½", "¼", "¡", "«", "»", "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└",
    "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓",
    "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀", "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",
    "φ", "ε", "∩", "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0"};

// One field as export writes it: empty marker and trailing blanks and zeros
// dropped, code page 437 to UTF-8 (bytes 1 to 31 have glyphs too, so no line
// end or tab comes out), quoted where CSV needs it: a comma, a quote or a
// leading blank.
void AppendCsvField(std::string& out, const char* stored, size_t width) {
  size_t length = width;
  if (length > 0 && static_cast<uint8_t>(stored[0]) == 0xFF) length = 0;
  while (length > 0 && (stored[length - 1] == ' ' || stored[length - 1] == '\0')) --length;
  bool quote = length > 0 && stored[0] == ' ';
  for (size_t i = 0; i < length && !quote; ++i) quote = stored[i] == ',' || stored[i] == '"';
  if (quote) out += '"';
  for (size_t i = 0; i < length; ++i) {
    const auto b = static_cast<uint8_t>(stored[i]);
    if (b >= 127) {
      out += HighGlyphs[b - 127];
    } else if (b < 32) {
      out += LowGlyphs[b];
    } else {
      if (b == '"') out += '"';
      out += static_cast<char>(b);
    }
  }
  if (quote) out += '"';
}

constexpr size_t AirportWidths[20] = {20, 2, 5, 6, 5, 5, 13, 13, 25, 15, 6, 6, 15, 6, 15, 6, 6, 6, 50, 42};

std::string FloorExport(const fs::path& dir) {
  const FileBytes mapFile(dir / "RECORD.IDX"), dataFile(dir / "AIRPORT.DAT");
  const std::string_view map = mapFile.view(), data = dataFile.view();
  std::string out =
      "RecordNumber,AirportName,State,Altitude,ActiveRunway,North,East,AirportPhone,FssPhone,Hazards,FuelAvailable,"
      "AtisFrequency,TowerFrequency,VorName,VorFrequency,BeaconName,BeaconFrequency,IlsFrequency,Nav2Frequency,"
      "Notes,AlternateAirport\r\n";
  const size_t positions = std::min<size_t>(map.size() / 2, LastNumber);
  for (size_t n = 2; n <= positions; ++n) {
    const int slot = Word(map, n);
    if (slot < 2 || static_cast<size_t>(slot) * SlotLength > data.size()) continue;
    const char* stored = data.data() + static_cast<size_t>(slot - 1) * SlotLength;
    if (stored[0] == '\0') continue;
    out += std::to_string(n);
    for (size_t width : AirportWidths) {
      out += ',';
      AppendCsvField(out, stored, width);
      stored += width;
    }
    out += "\r\n";
  }
  return out;
}

// ---- timing

// nvdb as the command line runs it, its output kept in memory.
struct NvdbResult {
  int status = -1;
  std::string out, err;
};

NvdbResult RunTool(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  nvdb::Streams io{in, out, err};
  NvdbResult r;
  r.status = nvdb::RunNvdb(args, io);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<std::string> Args(const char* command) { return {command, "airport", BenchDir().string()}; }

// Every letter index emptied, so that reindex rebuilds all 26.
void EmptyIndexes() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const int fd = ::open((BenchDir() / (std::string(1, letter) + ".IDX")).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const char end[2] = {1, 0};
    if (fd >= 0 && ::write(fd, end, 2) == 2) ::close(fd);
  }
}

void Nothing() {}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs nvdb's command and its floor by turns, each after prepare (untimed),
// so that both meet the same load on the machine: the figure is nvdb's time,
// floor_ms the floor's mean and x_floor the ratio of the two.
void Beside(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& floor,
            const std::function<void()>& tool) {
  double floorTotal = 0, toolTotal = 0;
  long runs = 0;
  for (auto _ : state) {
    double toolSeconds = 0;
    for (int turn = 0; turn < 2; ++turn) {
      prepare();
      if ((turn + runs) % 2 == 0) floorTotal += Seconds(floor);
      else toolSeconds = Seconds(tool);
    }
    toolTotal += toolSeconds;
    state.SetIterationTime(toolSeconds);
    ++runs;
  }
  if (runs == 0 || floorTotal <= 0) return;
  state.counters["floor_ms"] = floorTotal / static_cast<double>(runs) * 1e3;
  state.counters["x_floor"] = toolTotal / floorTotal;
}

void BM_Export(benchmark::State& state) {
  if (RunTool(Args("export")).out != FloorExport(BenchDir())) state.SkipWithError("the floor writes other bytes");
  Beside(state, Nothing, [] { benchmark::DoNotOptimize(FloorExport(BenchDir()).data()); },
         [&] {
           if (RunTool(Args("export")).status != 0) state.SkipWithError("export failed");
         });
}

void BM_Check(benchmark::State& state) {
  const NvdbResult first = RunTool(Args("check"));
  if (first.out != FloorCheck(BenchDir())) state.SkipWithError(("the floor finds otherwise: " + first.out).c_str());
  Beside(state, Nothing, [] { benchmark::DoNotOptimize(FloorCheck(BenchDir()).data()); },
         [&] {
           if (RunTool(Args("check")).status != 0) state.SkipWithError("check found damage");
         });
}

// A clean data base: nothing to write.
void BM_ReindexClean(benchmark::State& state) {
  Beside(state, Nothing,
         [&] {
           if (FloorReindex(BenchDir()) != 0) state.SkipWithError("the floor rewrote an index");
         },
         [&] {
           if (RunTool(Args("reindex")).status != 0) state.SkipWithError("reindex failed");
         });
}

// Every letter index to rebuild.
void BM_ReindexRebuild(benchmark::State& state) {
  Beside(state, EmptyIndexes,
         [&] {
           if (FloorReindex(BenchDir()) != 26) state.SkipWithError("the floor did not rewrite every index");
         },
         [&] {
           if (RunTool(Args("reindex")).status != 0) state.SkipWithError("reindex failed");
         });
  if (FloorCheck(BenchDir()) != std::to_string(Records) + " records, 0 damages, 0 notes\n")
    state.SkipWithError("reindex left the data base otherwise than it found it");
}

// ---- peak memory of the built binary

// The peak resident memory of the built nvdb running the command, in bytes
// (0 when it failed): its own VmHWM at its exit (bench/process_run.h).
double PeakMemory(const char* command) {
  std::vector<std::string> args = Args(command);
  args.insert(args.begin(), NVDB_PROGRAM);
  const long kib = bench::PeakKiB(args);
  return kib > 0 ? static_cast<double>(kib) * 1024 : 0;
}

void BM_PeakMemory(benchmark::State& state) {
  static const char* const commands[] = {"export", "check", "reindex"};
  const char* command = commands[state.range(0)];
  state.SetLabel(command);
  double peak = 0;
  for (auto _ : state) {
    if (state.range(0) == 2) {
      state.PauseTiming();
      EmptyIndexes();
      state.ResumeTiming();
    }
    peak = std::max(peak, PeakMemory(command));
  }
  if (peak == 0) state.SkipWithError("nvdb failed");
  state.counters["peak_MB"] = peak / (1024.0 * 1024.0);
}

BENCHMARK(BM_Export)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReindexClean)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReindexRebuild)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nvk
