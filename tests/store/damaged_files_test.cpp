// Damaged data base files: whatever the bytes, the store neither crashes nor
// hangs, never reads or writes outside the positions it checks, and still
// adds, finds and deletes a record.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "screen/platform/headless.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"
#include "store/record_store.h"
#include "tests/store/store_files.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;

// The names the random test stores create just these files: the map, the data file and one index
// for each of the initials A, B, K and 1. A name with another initial needs its index added here,
// or that file is never damaged.
const std::vector<std::string> FileNames = {"RECORD.IDX", "AIRPORT.DAT", "A.IDX", "B.IDX", "K.IDX", "1.IDX"};

// Declaration order matters: the platform needs the scratch path, and the store needs the
// platform's files and the directory string, so each is built before its user. The final false
// turns off the missing-file checks, so a removed file does not end the operation.
struct Damage {
  ScratchDir scratch;
  HeadlessPlatform pc{scratch.path()};
  std::string directory = "DB\\";
  RecordStore store{pc.files(), AirportRecord, directory, false};
  fs::path dir = scratch.path() / "DB";

  Damage() { fs::create_directories(dir); }
  RecordState& cr() { return store.CurrentRecord; }
  StoreOutcome add(int16_t number, const std::string& name) {
    cr().RecordNumber = number;
    // A scan leaves the fields of the last record it read here, so they are cleared; fields 1 and
    // 19 then get known text for the comparison after the read back.
    for (auto& f : cr().RecordFields) f.clear();
    cr().RecordFields[1] = name;
    cr().RecordFields[19] = "NOTES OF " + name;
    cr().NewRecordPending = true;
    return SaveCurrentRecord(store);
  }
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = FileBytes(e.path());
    return out;
  }
  void restore(const std::map<std::string, std::string>& files) const {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [name, bytes] : files) WriteBytes(dir / name, bytes);
  }
};

// A scan of every letter index as the listings walk them; every record read
// is checked. Returns how many records were read.
long ScanAll(Damage& d, const std::string& context) {
  long read = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    LetterScan scan(d.store, letter);
    EXPECT_GE(scan.endPosition(), 1) << context;
    for (long p = 2; p <= scan.endPosition(); ++p) {
      // numberAt gives 0 for a stored entry outside 2 to 9999, so damaged entries drop out here. A
      // valid number may still have no usable slot, which the read reports as NoSuchRecord.
      const int16_t number = scan.numberAt(p);
      if (number == 0) continue;
      EXPECT_TRUE(IsRecordNumber(number)) << context;
      scan.read(number);
      if (d.cr().NoSuchRecord) continue;
      ++read;
      EXPECT_GE(d.cr().DataSlot, 2) << context;
      for (int n = 1; n <= FieldCount; ++n)
        EXPECT_EQ(d.cr().RecordFields[static_cast<size_t>(n)].size(), static_cast<size_t>(AirportRecord.field(n).width))
            << context;
    }
  }
  return read;
}

// Damages one file: cut, a 16-bit value changed, a stray byte, garbage
// appended, or the file removed.
void DamageOne(std::mt19937& rng, const fs::path& dir, std::string& what) {
  const std::string name = FileNames[std::uniform_int_distribution<size_t>(0, FileNames.size() - 1)(rng)];
  const fs::path path = dir / name;
  std::string bytes = FileBytes(path);
  // The edges of the checks: both ends of 16 bits, the low values around the first slot 2, and
  // 9998 to 10000 around the last record number 9999.
  static const std::vector<int> Values = {-32768, -5, -1, 0, 1, 2, 3, 9998, 9999, 10000, 32766, 32767};
  const int kind = std::uniform_int_distribution<int>(0, 4)(rng);
  auto anyPosition = [&](size_t size) { return std::uniform_int_distribution<size_t>(0, size)(rng); };
  switch (kind) {
    case 0:
      bytes.resize(anyPosition(bytes.size()));
      what += name + " cut to " + std::to_string(bytes.size()) + "; ";
      break;
    case 1: {
      // The range is whole words: a file of 18 bytes gives 0 to 8, thus offsets 0 to 16. Below 2
      // bytes the subtraction would wrap round, so offset 0 is used and the string is grown below.
      const size_t at = (bytes.size() < 2 ? 0 : anyPosition(bytes.size() / 2 - 1)) * 2;
      const int value = std::uniform_int_distribution<int>(0, 3)(rng) == 0
                            ? std::uniform_int_distribution<int>(-32768, 32767)(rng)
                            : Values[std::uniform_int_distribution<size_t>(0, Values.size() - 1)(rng)];
      if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
      bytes.replace(at, 2, Words({value}));
      what += name + " word at " + std::to_string(at) + " = " + std::to_string(value) + "; ";
      break;
    }
    case 2: {
      // The position may equal the size, and then the file grows by one byte.
      const size_t at = anyPosition(bytes.size());
      if (bytes.size() <= at) bytes.resize(at + 1, '\0');
      bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
      what += name + " byte at " + std::to_string(at) + "; ";
      break;
    }
    case 3: {
      const size_t count = std::uniform_int_distribution<size_t>(1, 600)(rng);
      for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
      what += name + " +" + std::to_string(count) + " garbage bytes; ";
      break;
    }
    default:
      fs::remove(path);
      what += name + " removed; ";
      return;
  }
  WriteBytes(path, bytes);
}

// Each round restores, damages, scans, appends one record, checks file growth, reads the record
// back and deletes it. The rounds share one engine, so a failing round is reached again only by
// running those before it.
TEST(DamagedFiles, SeededRandomDamageNeverCrashesHangsOrWritesOutOfBounds) {
  constexpr unsigned Seed = 20261222;
  constexpr int Rounds = 2000;  // one to three damages each: about 4000 corruptions
  Damage d;
  const std::vector<std::string> names = {"ALPHA", "ABLE", "BRAVO", "BAKER", "KILO", "KING", "KEY WEST", "1ST FIELD"};
  for (size_t i = 0; i < names.size(); ++i) ASSERT_EQ(d.add(static_cast<int16_t>(i + 2), names[i]), StoreOutcome::Done);
  // Taken before the first ScanAll, which creates the other letter indexes; each round thus starts
  // with 23 letter indexes missing.
  const auto pristine = d.files();
  ASSERT_EQ(ScanAll(d, "pristine"), 7) << "the digit's index is never scanned";

  std::mt19937 rng(Seed);
  int added = 0;
  for (int round = 0; round < Rounds; ++round) {
    d.restore(pristine);
    std::string what = "round " + std::to_string(round) + " (seed " + std::to_string(Seed) + "): ";
    const int damages = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int k = 0; k < damages; ++k) DamageOne(rng, d.dir, what);
    const int16_t counter = ReadSlotCounter(d.store);
    ASSERT_GE(counter, 1) << what;
    ScanAll(d, what);  // opening a missing letter index creates it empty
    if (HasFailure()) return;
    const auto before = d.files();

    // One record added under a number without a record, read back, deleted.
    const DataBaseFiles db(d.pc.files(), AirportRecord, d.directory);
    int16_t number = 2;
    // slotOf gives 0 past the map's end, so the search stops: 18 pristine bytes and three times
    // 600 of garbage make at most 909 entries, well below 9999.
    for (auto map = db.openExistingMap(); map && map->slotOf(number) != 0;) ++number;
    const std::string name = names[static_cast<size_t>(round) % names.size()];
    const StoreOutcome outcome = d.add(number, name);
    ASSERT_TRUE(outcome == StoreOutcome::Done || outcome == StoreOutcome::SlotsExhausted) << what;
    if (outcome == StoreOutcome::SlotsExhausted) {
      EXPECT_EQ(d.files(), before) << what << "a refused append writes nothing";
      continue;
    }
    ++added;
    const int16_t slot = d.cr().DataSlot;
    const auto after = d.files();
    for (const auto& [file, bytes] : after) {
      const size_t was = before.count(file) ? before.at(file).size() : 0;
      // The bounds allow for the writes of one append. A counter damaged to 9998 puts the record
      // in slot 9999, so the data file may reach 9999 * 267 = 2669733 bytes; the map may reach the
      // record's own entry, and an index one entry more.
      size_t bound = was;
      if (file == "AIRPORT.DAT") bound = std::max(was, static_cast<size_t>(slot) * 267);
      if (file == "RECORD.IDX") bound = std::max(was, static_cast<size_t>(number) * 2);
      if (file.size() == 5 && file.substr(1) == ".IDX") bound = std::max<size_t>(was, 2) + 2;
      EXPECT_LE(bytes.size(), bound) << what << file << " grew out of bounds";
    }
    d.cr().RecordNumber = number;
    ReadRecordByNumber(d.store);
    ASSERT_FALSE(d.cr().NoSuchRecord) << what;
    EXPECT_EQ(d.cr().RecordFields[1], FitToWidth(name, 20)) << what;
    EXPECT_EQ(d.cr().RecordFields[19], FitToWidth("NOTES OF " + name, 50)) << what;
    if (name[0] != '1') {
      LetterScan scan(d.store, name[0]);
      EXPECT_EQ(scan.numberAt(scan.endPosition()), number) << what << "listed last in its index";
    }

    DeleteCurrentRecord(d.store);
    ReadRecordByNumber(d.store);
    EXPECT_TRUE(d.cr().NoSuchRecord) << what;
    // The damage may have put the same number into an index other than the record's own, so the
    // three are searched.
    for (char letter : {'A', 'B', 'K'}) {
      LetterScan scan(d.store, letter);
      for (long p = 2; p <= scan.endPosition(); ++p) EXPECT_NE(scan.numberAt(p), number) << what << "stale entry";
    }
    if (HasFailure()) return;
  }
  EXPECT_GT(added, Rounds / 2) << "most rounds must get as far as the append";
}

}  // namespace
}  // namespace nvk
