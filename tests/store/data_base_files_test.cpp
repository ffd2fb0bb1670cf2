/*
 * Pins down, byte for byte, what DataBaseFiles writes to a data base directory and accepts from
 * it. The tests plant files in a scratch directory, run an operation and compare bytes, often
 * those of the whole directory so that a stray file shows too. Position n of RECORD.IDX holds the
 * slot of record n, and position 1 counts slots; the slot holds the fields in the data file; a
 * letter index lists record numbers after its end position. An append touches the three kinds of
 * file, a rewrite the data file, and a refusal must come before the first write.
 */
#include "store/data_base_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "screen/platform/runtime_error.h"
#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "tests/store/store_files.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;

// Sets field 1, the name whose first character picks the letter index; the fields left empty are
// stored as blanks.
FieldTexts Named(const std::string& name) {
  FieldTexts f;
  f[1] = name;
  return f;
}

// Both layouts work on the same DB directory, so they share RECORD.IDX and the letter indexes and
// differ in their data file and field widths. The directory is made here because opening files
// does not make one.
struct StoreDir {
  ScratchDir scratch;
  DosFiles files{scratch.path()};
  DataBaseFiles aircraft{files, AircraftRecord, "DB\\"};
  DataBaseFiles airport{files, AirportRecord, "DB\\"};
  StoreDir() { fs::create_directories(scratch.path() / "DB"); }
  fs::path path(const std::string& name) const { return scratch.path() / "DB" / name; }
  std::string bytes(const std::string& name) const { return FileBytes(path(name)); }
  void write(const std::string& name, const std::string& content) const { WriteBytes(path(name), content); }
  // Every file of the directory with its bytes.
  std::map<std::string, std::string> snapshot() const { return DirectoryFiles(scratch.path() / "DB"); }
};

void ExpectFreshAircraftDataBase(const StoreDir& d) {
  // Position 1 is the slot counter, 2, and position 2 maps record 2 to slot 2. Slot 1 holds no
  // record, so the data file begins with 236 blanks. The install record's name begins with S,
  // which gives S.IDX the end position 2 and the entry 2, while an empty index is the single word
  // 1.
  EXPECT_EQ(d.bytes("RECORD.IDX"), MapBytes(2, {{2, 2}}));
  EXPECT_EQ(d.bytes("AIRCRAFT.DAT"), std::string(236, ' ') + InstallSlotBytes());
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string(1, letter) + ".IDX";
    EXPECT_EQ(d.bytes(name), letter == 'S' ? Words({2, 2}) : Words({1})) << name;
  }
  EXPECT_EQ(d.snapshot().size(), 28u) << "the map, 26 letter indexes and the data file, nothing else";
}

TEST(DataBaseFiles, NewAircraftDataBaseWithInstallRecordIsExact) {
  StoreDir d;
  d.aircraft.createEmpty();
  EXPECT_EQ(d.bytes("RECORD.IDX"), MapBytes(1, {}));
  EXPECT_EQ(d.bytes("A.IDX"), Words({1}));
  EXPECT_EQ(d.bytes("AIRCRAFT.DAT"), "");
  const AppendResult r = d.aircraft.append(2, AircraftInstallRecord);
  EXPECT_EQ(r.refusal, AppendRefusal::None);
  EXPECT_EQ(r.slot, 2);
  ExpectFreshAircraftDataBase(d);
  const std::string slot = d.bytes("AIRCRAFT.DAT").substr(236);
  EXPECT_EQ(slot.substr(120, 5), "12000") << "ServiceCeiling fills bytes 120 to 124";
  EXPECT_EQ(slot.substr(125, 10), std::string(10, ' ')) << "StallSpeed starts at byte 125";
}

// The planted files are longer than their replacements, so a write without truncation would leave
// old bytes behind the new ones.
TEST(DataBaseFiles, CreatingOverLongerOldFilesKeepsNoTail) {
  StoreDir d;
  d.write("RECORD.IDX", std::string(40000, '\x7F'));
  d.write("AIRCRAFT.DAT", std::string(5000, 'x'));
  d.write("S.IDX", std::string(300, '\x05'));
  d.write("a.idx", std::string(30, '\x05'));  // found whatever its case
  d.aircraft.createEmpty();
  d.aircraft.append(2, AircraftInstallRecord);
  EXPECT_EQ(d.bytes("RECORD.IDX"), MapBytes(2, {{2, 2}}));
  EXPECT_EQ(d.bytes("AIRCRAFT.DAT"), std::string(236, ' ') + InstallSlotBytes());
  EXPECT_EQ(d.bytes("S.IDX"), Words({2, 2}));
  EXPECT_EQ(d.bytes("a.idx"), Words({1}));
  EXPECT_EQ(d.snapshot().size(), 28u) << "no second A index beside the old one";
}

TEST(DataBaseFiles, AppendTakesTheNextSlotUnderTheAcceptedOrATypedNumber) {
  struct Case {
    int16_t number;
    std::string map;
  };
  // The slot follows the counter and not the record number: after slot 2 both cases get slot 3,
  // and the 57 shows only in the map position and in C.IDX.
  const std::vector<Case> cases = {
      {3, MapBytes(3, {{2, 2}, {3, 3}})},
      {57, MapBytes(3, {{2, 2}, {57, 3}})},
  };
  for (const Case& c : cases) {
    StoreDir d;
    d.aircraft.createEmpty();
    d.aircraft.append(2, AircraftInstallRecord);
    FieldTexts f = Named("CESSNA 150");
    f[19] = std::string(50, 'N');
    const AppendResult r = d.aircraft.append(c.number, f);
    EXPECT_EQ(r.slot, 3) << c.number;
    EXPECT_EQ(d.bytes("RECORD.IDX"), c.map) << c.number;
    EXPECT_EQ(d.bytes("C.IDX"), Words({2, c.number})) << c.number;
    const std::string data = d.bytes("AIRCRAFT.DAT");
    ASSERT_EQ(data.size(), 3u * 236) << c.number;
    // Slot 3 starts at 2 * 236 = 472. Field 19 starts 144 bytes into it, and 144 + 50 + 42 = 236
    // fills the slot.
    EXPECT_EQ(data.substr(2 * 236, 236),
              Padded("CESSNA 150", 144) + std::string(50, 'N') + std::string(42, ' '))
        << c.number;
    EXPECT_EQ(d.bytes("S.IDX"), Words({2, 2})) << "other indexes untouched";
  }
}

TEST(DataBaseFiles, FieldsAreCutOrBlankFilledToTheirWidths) {
  StoreDir d;
  FieldTexts f = Named("KENNEDY INTERNATIONAL AIRPORT");  // 29 characters in a field of 20
  f[2] = "NEW YORK";                                      // 2
  f[19] = std::string(49, 'A') + "Z";                     // exactly 50
  f[20] = std::string(60, 'B');
  const int16_t slot = d.airport.append(2, f).slot;
  ASSERT_EQ(slot, 2);
  const std::string bytes = d.bytes("AIRPORT.DAT").substr(267);
  // The checked pieces cover the whole slot: 20 + 2 + 153 + 50 + 42 = 267. Text that is too long
  // is cut without a refusal.
  ASSERT_EQ(bytes.size(), 267u);
  EXPECT_EQ(bytes.substr(0, 20), "KENNEDY INTERNATIONA");
  EXPECT_EQ(bytes.substr(20, 2), "NE");
  EXPECT_EQ(bytes.substr(22, 153), std::string(153, ' ')) << "empty values become blanks";
  EXPECT_EQ(bytes.substr(175, 50), std::string(49, 'A') + "Z") << "Notes fills bytes 175 to 224";
  EXPECT_EQ(bytes.substr(225, 42), std::string(42, 'B')) << "AlternateAirport starts at byte 225";
  EXPECT_EQ(d.bytes("K.IDX"), Words({2, 2}));
}

TEST(DataBaseFiles, RewriteChangesOnlyTheSlot) {
  StoreDir d;
  d.aircraft.createEmpty();
  d.aircraft.append(2, AircraftInstallRecord);
  d.aircraft.append(3, Named("BEECH"));
  auto before = d.snapshot();
  FieldTexts f = Named("PIPER CUB");  // a new initial: the record stays filed under B
  f[7] = "PIPER";
  d.aircraft.rewrite(3, f);
  auto after = d.snapshot();
  EXPECT_EQ(after["AIRCRAFT.DAT"].substr(0, 472), before["AIRCRAFT.DAT"].substr(0, 472));
  // Fields 1 to 6 take 52 bytes, so field 7 starts there, and 52 + 184 = 236.
  EXPECT_EQ(after["AIRCRAFT.DAT"].substr(472), Padded("PIPER CUB", 52) + Padded("PIPER", 184));
  after.erase("AIRCRAFT.DAT");
  before.erase("AIRCRAFT.DAT");
  EXPECT_EQ(after, before);
  EXPECT_EQ(d.aircraft.openData().readSlot(3)[1], Padded("PIPER CUB", 20));
}

TEST(DataBaseFiles, RemoveFromLetterIndex) {
  struct Case {
    const char* what;
    std::string before;
    int16_t number;
    bool found;
    std::string after;
  };
  // Removal fills the gap with the last entry and lowers the end position, but leaves the old last
  // word in the file. With 9 at positions 2 and 4, dropping the later one lowers the end from 4 to
  // 3, then 12 fills position 2 and the end becomes 2. In the 6-byte file the end 32767 counts as
  // 3, the number of whole words, before 10 moves in.
  const std::vector<Case> cases = {
      {"in the middle: the last entry moves into the gap", Words({5, 11, 12, 13, 14}), 11, true,
       Words({4, 14, 12, 13, 14})},
      {"at the end: nothing moves", Words({5, 11, 12, 13, 14}), 14, true, Words({4, 11, 12, 13, 14})},
      {"the only entry", Words({2, 7}), 7, true, Words({1, 7})},
      {"not listed: nothing changes", Words({3, 11, 12}), 9, false, Words({3, 11, 12})},
      {"listed twice: both go", Words({4, 9, 12, 9}), 9, true, Words({2, 12, 12, 9})},
      {"beyond the end position: not an entry", Words({2, 11, 9}), 9, false, Words({2, 11, 9})},
      {"end position -5: empty, untouched", Words({-5, 9}), 9, false, Words({-5, 9})},
      {"end position 32767 in a 6-byte file", Words({32767, 9, 10}), 9, true, Words({2, 10, 10})},
  };
  for (const Case& c : cases) {
    StoreDir d;
    d.write("K.IDX", c.before);
    EXPECT_EQ(d.airport.openIndex('K').remove(c.number), c.found) << c.what;
    EXPECT_EQ(d.bytes("K.IDX"), c.after) << c.what;
  }
}

TEST(DataBaseFiles, LetterIndexEndPositionIsClampedAndAppendNeverOverwritesIt) {
  struct Case {
    const char* what;
    std::string before;
    long end;
    std::vector<int16_t> entries;
    std::string afterAppend;  // after appending 40
  };
  // The end position is limited to the range from 1 to the number of whole words in the file, and
  // an append writes just after it. So in 2, 8, 9 the 9 lies beyond the end and is replaced by 40,
  // and in the 4-byte file 32767 counts as 2 and 40 goes to position 3.
  const std::vector<Case> cases = {
      {"missing", "", 1, {}, Words({2, 40})},
      {"one odd byte", "\x07", 1, {}, Words({2, 40})},
      {"end position 0", Words({0, 8}), 1, {}, Words({2, 40})},
      {"end position -5", Words({-5, 8}), 1, {}, Words({2, 40})},
      {"end position 32767 in a 4-byte file", Words({32767, 8}), 2, {8}, Words({3, 8, 40})},
      {"end position within the file", Words({2, 8, 9}), 2, {8}, Words({3, 8, 40})},
      {"entries out of range are kept as stored", Words({3, -1, 12000}), 3, {-1, 12000},
       Words({4, -1, 12000, 40})},
  };
  for (const Case& c : cases) {
    StoreDir d;
    if (!c.before.empty()) d.write("M.IDX", c.before);
    {
      LetterIndexFile index = d.airport.openIndex('M');
      EXPECT_EQ(index.endPosition(), c.end) << c.what;
      EXPECT_EQ(index.entries(), c.entries) << c.what;
      EXPECT_TRUE(index.append(40)) << c.what;
    }
    EXPECT_EQ(d.bytes("M.IDX"), c.afterAppend) << c.what;
  }
}

TEST(DataBaseFiles, MapValuesAreCheckedBeforeUse) {
  StoreDir d;
  d.write("RECORD.IDX", Words({-3, 0, 1, 5, -7, 32767}) + "\x09");  // an odd last byte
  RecordMapFile map = d.airport.openMap();
  EXPECT_EQ(map.slotCounter(), 1) << "a counter below 1 is an empty data base";
  EXPECT_EQ(map.positions(), 6);
  EXPECT_EQ(map.slotOf(2), 0);
  EXPECT_EQ(map.slotOf(3), 0) << "slot 1 is never a record";
  EXPECT_EQ(map.slotOf(4), 5);
  EXPECT_EQ(map.slotOf(5), 0) << "negative";
  // The map checks the range of a slot, not whether the data file reaches that far;
  // DataFile::holds answers that.
  EXPECT_EQ(map.slotOf(6), 32767);
  EXPECT_EQ(map.slotOf(7), 0) << "a half position is no entry: whole entries only";
  EXPECT_EQ(map.rawAt(7), 0);
  EXPECT_EQ(map.slotOf(10000), 0) << "past 9999";
  EXPECT_EQ(map.slotOf(1), 0) << "the slot counter is not a record";
  EXPECT_EQ(map.slotOf(-4), 0);
  EXPECT_EQ(map.values(), (std::vector<int16_t>{-3, 0, 1, 5, -7, 32767})) << "whole positions only";
}

TEST(DataBaseFiles, DataFileSlotsCountAShortLastSlot) {
  StoreDir d;
  // 482 bytes are two full slots and 10 bytes, counted as three. Rounding down would make 3 the
  // next slot, and an append would overwrite those bytes.
  d.write("AIRCRAFT.DAT", std::string(236 * 2 + 10, 'Q'));
  DataFile data = d.aircraft.openData();
  EXPECT_EQ(data.slots(), 3);
  EXPECT_TRUE(data.holds(3));
  EXPECT_FALSE(data.holds(4));
  EXPECT_FALSE(data.holds(1));
  const FieldTexts f = data.readSlot(3);
  EXPECT_EQ(f[1], std::string(10, 'Q') + std::string(10, '\0')) << "the missing tail reads as zeros";
  EXPECT_EQ(f[20], std::string(42, '\0'));
  EXPECT_EQ(d.aircraft.nextSlot(), 4) << "after the short slot";
}

TEST(DataBaseFiles, AppendNeverOverwritesASlotTheDataFileHolds) {
  StoreDir d;
  d.write("RECORD.IDX", Words({1, 0, 2}));  // a counter that went back to 1
  d.write("AIRCRAFT.DAT", std::string(236 * 4, 'o'));
  const AppendResult r = d.aircraft.append(5, Named("NEW"));
  // The next slot is one past the larger of the counter, 1, and the 4 slots in the data file. The
  // map grows from three words to five for record 5, with a zero for record 4.
  EXPECT_EQ(r.slot, 5);
  EXPECT_EQ(d.bytes("AIRCRAFT.DAT").substr(0, 236 * 4), std::string(236 * 4, 'o'));
  EXPECT_EQ(d.bytes("RECORD.IDX"), Words({5, 0, 2, 0, 5}));
}

TEST(DataBaseFiles, AppendToAFreshDirectoryWritesSlotOneAsBlanks) {
  StoreDir d;
  // Record 9 needs nine map words; those of records 2 to 8 are zero, which means no record.
  const AppendResult r = d.airport.append(9, Named("ZULU"));
  EXPECT_EQ(r.slot, 2);
  EXPECT_EQ(d.bytes("RECORD.IDX"), Words({2, 0, 0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(d.bytes("AIRPORT.DAT"), std::string(267, ' ') + Padded("ZULU", 267));
  EXPECT_EQ(d.bytes("Z.IDX"), Words({2, 9}));
}

TEST(DataBaseFiles, RefusedAppendsWriteNothing) {
  struct Case {
    const char* what;
    std::string name;
    std::string map;
    AppendRefusal refusal;
  };
  std::vector<Case> cases;
  for (const char* name : {"", " LEADING BLANK", ".HIDDEN", "\\ROOT", "/ROOT", ":X", "*X", "?X", "\"X", "<X", ">X",
                           "|X", "+X", ",X", ";X", "=X", "[X", "]X", "\x01X", "\x7FX", "\xFF"})
    cases.push_back({"name refused", name, Words({2, 2}), AppendRefusal::NameCannotNameIndex});
  // One more slot would need 32768, which a signed 16-bit counter cannot hold. The name is a good
  // one here, so the refusal can come from the counter alone.
  cases.push_back({"slot counter at 32767", "ALPHA", Words({32767, 2}), AppendRefusal::DataBaseFull});
  for (const Case& c : cases) {
    StoreDir d;
    d.write("RECORD.IDX", c.map);
    d.write("AIRPORT.DAT", std::string(267 * 2, 'd'));
    d.write("A.IDX", Words({1}));
    const auto before = d.snapshot();
    const AppendResult r = d.airport.append(3, Named(c.name));
    EXPECT_EQ(r.refusal, c.refusal) << c.what << " [" << c.name << "]";
    EXPECT_EQ(d.snapshot(), before) << c.what << " [" << c.name << "]";
    // A missing initial would give the file name .IDX; the snapshot covers DB, this line the
    // directory above it.
    EXPECT_FALSE(fs::exists(d.scratch.path() / ".IDX"));
  }
}

TEST(DataBaseFiles, AFullLetterIndexRefusesTheAppendBeforeAnyWrite) {
  StoreDir d;
  std::string full = Words({32767});
  // 65534 bytes make 32767 words, so the end position is genuine and not lowered to the file's
  // length. The refusal must come before the map and data writes, or the record would exist
  // without being listed.
  full.resize(32767 * 2, '\x03');
  d.write("F.IDX", full);
  const auto before = d.snapshot();
  EXPECT_EQ(d.airport.append(3, Named("FULL")).refusal, AppendRefusal::DataBaseFull);
  EXPECT_EQ(d.snapshot(), before);
}

TEST(DataBaseFiles, InitialsThatNameOtherIndexFiles) {
  StoreDir d;
  d.airport.append(2, Named("1ST AIRPORT"));
  d.airport.append(3, Named("quiet field"));  // a lower-case initial names Q.IDX, as DOS would
  d.airport.append(4, Named("\x8E" "SBJERG"));  // a code page 437 letter
  EXPECT_EQ(d.bytes("1.IDX"), Words({2, 2}));
  EXPECT_EQ(d.bytes("Q.IDX"), Words({2, 3}));
  EXPECT_EQ(d.bytes("\x8E.IDX"), Words({2, 4}));
  EXPECT_EQ(d.airport.indexName('k'), "DB\\K.IDX");
}

TEST(DataBaseFiles, ExistingOnlyOpensCreateNothing) {
  StoreDir d;
  EXPECT_FALSE(d.airport.openExistingMap());
  EXPECT_FALSE(d.airport.openExistingData());
  EXPECT_FALSE(d.airport.openExistingIndex(d.airport.indexName('A')));
  // With no files the counter counts as 1 and the data file as 0 slots, so the first record goes
  // to slot 2.
  EXPECT_EQ(d.airport.slotCounter(), 1);
  EXPECT_EQ(d.airport.dataSlotsOnDisk(), 0);
  EXPECT_EQ(d.airport.nextSlot(), 2);
  DataBaseFiles nowhere(d.files, AirportRecord, "NO\\SUCH\\DIR\\");
  EXPECT_FALSE(nowhere.openExistingMap());
  EXPECT_TRUE(d.snapshot().empty());
  EXPECT_FALSE(fs::exists(d.scratch.path() / "NO"));
  fs::create_directories(d.path("X.IDX"));
  EXPECT_FALSE(d.airport.openExistingIndex(d.airport.indexName('X')));
  EXPECT_FALSE(d.airport.openExistingIndex(d.airport.indexName('X'), true)) << "a directory is no index";
}

TEST(DataBaseFiles, ReplaceIndexWritesBesideAndRenamesIntoPlace) {
  StoreDir d;
  d.write("b.idx", Words({6, 1, 2, 3, 4, 5, 6, 7}));
  d.airport.replaceIndex('B', {9, 4});
  // The end position is the number of entries plus 1, here 3 for two entries; the rename keeps the
  // name b.idx as found.
  EXPECT_EQ(d.bytes("b.idx"), Words({3, 9, 4}));
  EXPECT_EQ(d.snapshot().size(), 1u) << "nothing left beside it";
  d.airport.replaceIndex('C', {});
  EXPECT_EQ(d.bytes("C.IDX"), Words({1}));
}

TEST(DataBaseFiles, ReplaceIndexCreatesItsNewFileAfreshAndLeavesNoneWhenItFails) {
  StoreDir d;
  // A link planted under the new file's name: the file it leads to stays as it was.
  WriteBytes(d.scratch.path() / "victim", "outside the data base");
  fs::create_symlink(d.scratch.path() / "victim", d.path("K.IDX.NEW"));
  d.write("K.IDX", Words({2, 5}));
  // Writing through the link would change the victim, so the link itself must go before the new
  // file is made.
  d.airport.replaceIndex('K', {7});
  EXPECT_EQ(FileBytes(d.scratch.path() / "victim"), "outside the data base");
  EXPECT_FALSE(fs::is_symlink(d.path("K.IDX")));
  EXPECT_EQ(d.bytes("K.IDX"), Words({2, 7}));
  EXPECT_EQ(d.snapshot(), (std::map<std::string, std::string>{{"K.IDX", Words({2, 7})}}));

  // A stale replacement an interrupted run left is replaced, not written over in part.
  d.write("k.idx.new", std::string(100, 'x'));
  d.airport.replaceIndex('K', {8, 9});
  EXPECT_EQ(d.snapshot(), (std::map<std::string, std::string>{{"K.IDX", Words({3, 8, 9})}}));

  // A directory where the index should be: the rename fails, the new file goes.
  fs::create_directories(d.path("D.IDX"));
  // A file cannot be renamed over a directory; the error must reach the caller and D.IDX.NEW must
  // be deleted.
  EXPECT_THROW(d.airport.replaceIndex('D', {2}), RuntimeError);
  EXPECT_EQ(d.snapshot(), (std::map<std::string, std::string>{{"D.IDX", "<directory>"}, {"K.IDX", Words({3, 8, 9})}}));
  EXPECT_EQ(d.airport.replacementName('d'), "DB\\D.IDX.NEW");
}

TEST(DataBaseFiles, AFifoUnderADataBaseFilesNameIsNeverWaitedFor) {
  StoreDir d;
  ASSERT_EQ(::mkfifo(d.path("K.IDX").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(d.path("RECORD.IDX").c_str(), 0644), 0);
  // Opening a FIFO for reading normally blocks until a writer comes, so the guard stands before
  // the first open.
  HangGuard guard;
  EXPECT_FALSE(d.airport.openExistingIndex(d.airport.indexName('K')));
  EXPECT_FALSE(d.airport.openExistingIndex(d.airport.indexName('K'), true));
  EXPECT_FALSE(d.airport.openExistingMap());
  EXPECT_FALSE(d.airport.mapExists());
  EXPECT_EQ(d.airport.slotCounter(), 1);
  // Opened for the programs' reads and writes, it fails at its first read.
  EXPECT_THROW(d.airport.openIndex('K').entries(), RuntimeError);
  EXPECT_THROW(d.airport.openMap().slotCounter(), RuntimeError);
  EXPECT_THROW(d.airport.append(3, Named("KEENE")), RuntimeError);
}

TEST(DataBaseFiles, DeletesOnlyIndexAndDataFilesOfItsOwnDirectory) {
  StoreDir d;
  for (const char* name : {"A.IDX", "record.idx", "AIRCRAFT.DAT", "other.dat", "KEEP.TXT", "IDX", "A.IDXX"})
    d.write(name, "x");
  fs::create_directories(d.path("SUB.IDX"));
  fs::create_directories(d.path("INNER"));
  WriteBytes(d.path("INNER") / "B.IDX", "x");
  WriteBytes(d.scratch.path() / "OUTSIDE.IDX", "x");
  fs::create_symlink(d.scratch.path() / "OUTSIDE.IDX", d.path("LINK.IDX"));
  // The five are A.IDX, record.idx, AIRCRAFT.DAT, other.dat and the link LINK.IDX: the extension
  // decides, in either case of letters, and directories stay even when named like an index.
  EXPECT_EQ(d.aircraft.deleteDataBaseFiles(), 5);
  const std::map<std::string, std::string> kept = {
      {"KEEP.TXT", "x"}, {"IDX", "x"}, {"A.IDXX", "x"}, {"SUB.IDX", "<directory>"}, {"INNER", "<directory>"}};
  EXPECT_EQ(d.snapshot(), kept);
  EXPECT_TRUE(fs::exists(d.path("INNER") / "B.IDX")) << "no recursion";
  EXPECT_EQ(FileBytes(d.scratch.path() / "OUTSIDE.IDX"), "x") << "a link's target is not touched";
  EXPECT_EQ(d.aircraft.deleteDataBaseFiles(), 0) << "nothing to delete is no error";
}

}  // namespace
}  // namespace nvk
