/*
 * Runs the record store's read, save, delete and letter scans on a headless platform and checks
 * both the state they leave in CurrentRecord and the files in DB. A call takes its record number,
 * and a save also its fields and pending flag, from CurrentRecord, so these must be set first. A
 * separate DataBaseFiles on the same directory prepares files and plays another program writing
 * during a scan. The aircraft store checks that the map and data file exist and shows a notice,
 * while the airport store creates a missing map when it reads; the tests on missing files depend
 * on which one is built.
 */
#include "store/record_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "aircraft/aircraft_program.h"
#include "run/app.h"
#include "run/scan_interrupt.h"
#include "screen/platform/headless.h"
#include "screen/platform/runtime_error.h"
#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"
#include "tests/store/store_files.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;

// 42 characters long, which the column check on the centred row relies on: (80 - 42) / 2 = 19.
constexpr const char* PathMessage = "Your AIRCRAFT directory PATH is incorrect.";

// One program's store on the headless platform, data base in DB\.
struct StoreRun {
  explicit StoreRun(const RecordLayout& layout, bool checkFiles)
      : pc(scratch.path()), tk(pc), store(pc.files(), layout, directory, checkFiles) {
    fs::create_directories(scratch.path() / "DB");
    // The callback keeps this object's address, and the store refers to the directory string
    // below, so a StoreRun must stay where it was built.
    store.missingFileNotice = [this] { ShowMissingFileNotice(tk, AircraftProgram()); };
  }
  // Returned as an unnamed temporary, so C++17 builds the object directly in the caller's variable
  // with no copy or move; a named local here would lose that guarantee.
  static StoreRun Aircraft() { return StoreRun(AircraftRecord, true); }
  static StoreRun Airport() { return StoreRun(AirportRecord, false); }

  // A new object for each call, so it uses the current directory and opens files of its own, apart
  // from those a scan holds.
  DataBaseFiles files() { return DataBaseFiles(pc.files(), store.layout, directory); }
  void newAircraftDataBase() {
    files().createEmpty();
    files().append(2, AircraftInstallRecord);
  }
  fs::path path(const std::string& name) const { return scratch.path() / "DB" / name; }
  std::string bytes(const std::string& name) const { return FileBytes(path(name)); }
  void write(const std::string& name, const std::string& content) const { WriteBytes(path(name), content); }
  // Every file of the directory with its bytes.
  std::map<std::string, std::string> snapshot() const { return DirectoryFiles(scratch.path() / "DB"); }
  RecordState& cr() { return store.CurrentRecord; }
  void read(int16_t number) {
    cr().RecordNumber = number;
    ReadRecordByNumber(store);
  }
  // A new record as the ADD command leaves it for the save.
  StoreOutcome add(int16_t number, const std::string& name) {
    cr().RecordNumber = number;
    for (auto& f : cr().RecordFields) f.clear();
    cr().RecordFields[1] = name;
    // The flag makes SaveCurrentRecord append; once it is false a save rewrites the slot in
    // DataSlot. A successful append clears it, a refused or abandoned one leaves it set.
    cr().NewRecordPending = true;
    return SaveCurrentRecord(store);
  }
  bool messageShown() const {
    for (const CellScreen& v : pc.views)
      if (ProgramRun::Row(v, 12).find(PathMessage) != std::string::npos) return true;
    return false;
  }

  // Members are built in this order and destroyed in reverse: the platform works in the scratch
  // directory, the toolkit on the platform, and the store on the platform's files and the
  // directory string, so the store must stay last.
  ScratchDir scratch;
  HeadlessPlatform pc;
  Toolkit tk;
  std::string directory = "DB\\";
  RecordStore store;
};

TEST(RecordStore, ReadsARecordByNumberAtFullFieldWidths) {
  StoreRun run = StoreRun::Aircraft();
  run.newAircraftDataBase();
  run.read(2);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  EXPECT_EQ(run.cr().DataSlot, 2);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("SKYHAWK N1190F", 20));
  EXPECT_EQ(run.cr().RecordFields[15], "12000");
  EXPECT_EQ(run.cr().RecordFields[19], std::string(50, ' '));
  EXPECT_EQ(run.cr().RecordFields[20], Padded("DUMMY RECORD FOR INSTALL", 42));
  // Padding is part of the value: a name of 14 characters comes back as 20, and an empty field as
  // blanks of its full width.
  for (int n = 1; n <= FieldCount; ++n)
    EXPECT_EQ(run.cr().RecordFields[static_cast<size_t>(n)].size(), static_cast<size_t>(AircraftRecord.field(n).width));
  EXPECT_TRUE(run.pc.tones.empty());
}

TEST(RecordStore, NumbersWithoutARecordLeaveTheFieldsAsTheyWere) {
  StoreRun run = StoreRun::Airport();
  // Position n is the slot of record n: record 4 points to slot 9 while the data file has two
  // slots, record 5 to -4 and record 6 to the unused slot 1.
  run.write("RECORD.IDX", Words({5, 2, 0, 9, -4, 1}));
  run.write("AIRPORT.DAT", std::string(267, ' ') + Padded("ALPHA", 267));
  struct Case {
    const char* what;
    int16_t number;
  };
  for (const Case c : {Case{"map value 0", 3}, Case{"past the data file's end", 4}, Case{"negative map value", 5},
                       Case{"map value 1, the unused slot", 6}, Case{"past the end of the map", 9999}}) {
    // Known values are set first to show the two halves of the rule: a failed read resets DataSlot
    // to 0, so that a later save has no slot to rewrite, but leaves the fields alone.
    run.cr().RecordFields[1] = "KEPT";
    run.cr().DataSlot = 7;
    run.read(c.number);
    EXPECT_TRUE(run.cr().NoSuchRecord) << c.what;
    EXPECT_EQ(run.cr().DataSlot, 0) << c.what;
    EXPECT_EQ(run.cr().RecordFields[1], "KEPT") << c.what;
  }
  run.read(2);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("ALPHA", 20));
}

TEST(RecordStore, AirportProgramCreatesMissingFilesOnOpen) {
  StoreRun run = StoreRun::Airport();
  run.read(2);
  EXPECT_TRUE(run.cr().NoSuchRecord);
  EXPECT_TRUE(fs::exists(run.path("RECORD.IDX")));
  EXPECT_FALSE(run.messageShown());
  EXPECT_TRUE(run.pc.tones.empty());
  EXPECT_EQ(run.add(2, "ALPHA"), StoreOutcome::Done);
  EXPECT_EQ(run.bytes("A.IDX"), Words({2, 2}));
  // The store follows a change of this string, so the next read looks in a directory that does not
  // exist; files are created on demand, directories are not.
  run.directory = "NO\\SUCH\\";
  try {
    run.read(2);
    FAIL() << "a directory that does not exist read as a data base";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::PathNotFound);
  }
}

TEST(RecordStore, AircraftExistenceChecksAbandonWithTheMessage) {
  enum class Op { Read, Rewrite, Append };
  struct Case {
    const char* what;
    const char* missing;
    Op op;
  };
  const std::vector<Case> cases = {
      {"read, map missing", "RECORD.IDX", Op::Read},
      {"read, data file missing", "AIRCRAFT.DAT", Op::Read},
      {"rewrite, data file missing", "AIRCRAFT.DAT", Op::Rewrite},
      {"append, map missing", "RECORD.IDX", Op::Append},
      {"append, data file missing", "AIRCRAFT.DAT", Op::Append},
  };
  for (const Case& c : cases) {
    StoreRun run = StoreRun::Aircraft();
    run.newAircraftDataBase();
    run.read(2);
    ASSERT_FALSE(run.cr().NoSuchRecord);
    fs::remove(run.path(c.missing));
    // The snapshot is taken after the removal, so it also shows that the check did not create the
    // file again.
    const auto before = run.snapshot();
    const int64_t start = run.pc.millisecondsOfDay();
    run.cr().RecordFields[1] = "PREVIOUS";
    switch (c.op) {
      case Op::Read:
        run.read(2);
        EXPECT_TRUE(run.cr().NoSuchRecord) << c.what << ": nothing may act on the previous fields";
        EXPECT_EQ(run.cr().DataSlot, 0) << c.what;
        EXPECT_EQ(run.cr().RecordFields[1], "PREVIOUS") << c.what;
        break;
      case Op::Rewrite:
        EXPECT_EQ(SaveCurrentRecord(run.store), StoreOutcome::Abandoned) << c.what;
        break;
      case Op::Append:
        EXPECT_EQ(run.add(3, "BEECH"), StoreOutcome::Abandoned) << c.what;
        EXPECT_TRUE(run.cr().NewRecordPending) << c.what << ": the record is still not saved";
        break;
    }
    EXPECT_EQ(run.snapshot(), before) << c.what << ": nothing read into being, nothing written";
    EXPECT_TRUE(run.messageShown()) << c.what;
    EXPECT_EQ(run.pc.tones, (std::vector<Tone>{{50, 2}})) << c.what;
    EXPECT_GE(run.pc.millisecondsOfDay() - start, 900) << c.what << ": the one-second wait";
    const CellScreen& last = run.pc.screen();
    EXPECT_EQ(ProgramRun::Text(last, 12, 19, 42), PathMessage) << c.what << ": centred";
    EXPECT_TRUE(ProgramRun::RowBlank(last, 1)) << c.what << ": the screen was cleared";
  }
}

TEST(RecordStore, AircraftChecksOnlyTheFilesTheOperationTouches) {
  StoreRun run = StoreRun::Aircraft();
  run.newAircraftDataBase();
  fs::remove(run.path("AIRCRAFT.DAT"));
  run.read(3);  // map value 0: the data file is never needed
  EXPECT_TRUE(run.cr().NoSuchRecord);
  EXPECT_FALSE(run.messageShown());
  run.newAircraftDataBase();
  fs::remove(run.path("B.IDX"));  // a letter index is not checked: it is created
  EXPECT_EQ(run.add(3, "BEECH"), StoreOutcome::Done);
  EXPECT_EQ(run.bytes("B.IDX"), Words({2, 3}));
  EXPECT_FALSE(run.messageShown());
}

TEST(RecordStore, SaveAppendsANewRecordThenRewritesItInPlace) {
  StoreRun run = StoreRun::Aircraft();
  run.newAircraftDataBase();
  EXPECT_EQ(ReadSlotCounter(run.store), 2) << "the proposal is 3";
  EXPECT_EQ(run.add(57, "MOONEY"), StoreOutcome::Done);
  EXPECT_FALSE(run.cr().NewRecordPending);
  EXPECT_EQ(run.cr().DataSlot, 3);
  EXPECT_EQ(run.bytes("RECORD.IDX").substr(0, 4), Words({3, 2}));
  // Position 57 starts at byte 56 * 2 = 112. The number chosen for a record does not affect its
  // slot, which is the next free one, 3.
  EXPECT_EQ(run.bytes("RECORD.IDX").substr(56 * 2, 2), Words({3}));
  EXPECT_EQ(run.bytes("M.IDX"), Words({2, 57}));
  EXPECT_EQ(ReadSlotCounter(run.store), 3);

  run.cr().RecordFields[1] = "BEECH BONANZA";  // renamed: stays filed under M
  run.cr().RecordFields[2] = "1";
  const auto before = run.snapshot();
  // The append cleared the pending flag and set DataSlot to 3, so this save rewrites in place.
  // Slot 3 starts at byte 472, and 20 + 216 = 236.
  EXPECT_EQ(SaveCurrentRecord(run.store), StoreOutcome::Done);
  auto after = run.snapshot();
  EXPECT_EQ(after["AIRCRAFT.DAT"].substr(472), Padded("BEECH BONANZA", 20) + Padded("1", 216));
  after.erase("AIRCRAFT.DAT");
  auto unchanged = before;
  unchanged.erase("AIRCRAFT.DAT");
  EXPECT_EQ(after, unchanged) << "a rewrite touches only the data slot";
}

TEST(RecordStore, RefusedSavesWriteNothingAndSayWhy) {
  StoreRun run = StoreRun::Aircraft();
  run.newAircraftDataBase();
  const auto before = run.snapshot();
  EXPECT_EQ(run.add(3, ""), StoreOutcome::NameRefused);
  EXPECT_EQ(run.add(3, " BLANK"), StoreOutcome::NameRefused);
  EXPECT_EQ(run.add(3, "..\\UP"), StoreOutcome::NameRefused);
  EXPECT_TRUE(run.cr().NewRecordPending);
  EXPECT_EQ(run.snapshot(), before);
  EXPECT_FALSE(StoreOutcomeMessage(StoreOutcome::NameRefused).empty());
  EXPECT_LE(StoreOutcomeMessage(StoreOutcome::NameRefused).size(), 80u);

  run.write("RECORD.IDX", Words({32767, 2}));
  const auto full = run.snapshot();
  EXPECT_EQ(run.add(3, "CESSNA"), StoreOutcome::SlotsExhausted);
  EXPECT_EQ(run.snapshot(), full);
  EXPECT_FALSE(StoreOutcomeMessage(StoreOutcome::SlotsExhausted).empty());

  run.cr().NewRecordPending = false;
  // Slots count from 1, so slot 0 would lie at byte -236, before the start of the file; the save
  // must be abandoned instead.
  run.cr().DataSlot = 0;  // nothing was read: there is no slot to rewrite
  EXPECT_EQ(SaveCurrentRecord(run.store), StoreOutcome::Abandoned);
  EXPECT_EQ(run.snapshot(), full);
}

// The result is the larger of the map's counter, with values below 1 read as 1, and the slots in
// the data file: -9 and 6 slots give 6. The two files in the final snapshot are the ones written
// here.
TEST(RecordStore, ReadSlotCounterCreatesNothing) {
  StoreRun run = StoreRun::Aircraft();
  EXPECT_EQ(ReadSlotCounter(run.store), 1);
  run.write("RECORD.IDX", Words({-9}));
  EXPECT_EQ(ReadSlotCounter(run.store), 1);
  run.write("AIRCRAFT.DAT", std::string(236 * 6, ' '));
  EXPECT_EQ(ReadSlotCounter(run.store), 6) << "never below the slots the data file holds";
  EXPECT_EQ(run.snapshot().size(), 2u);
  EXPECT_FALSE(run.messageShown());
}

// Four records under K at positions 2 to 5, one under A.
void AddFourUnderK(StoreRun& run) {
  // The directory starts empty, so record n lands in slot n. This gives K.IDX 5, 2, 3, 4, 5, A.IDX
  // 2, 6 and the map 6, 2, 3, 4, 5, 6, which the delete and scan tests start from.
  for (int n = 2; n <= 5; ++n) run.add(static_cast<int16_t>(n), "K" + std::to_string(n));
  run.add(6, "ALONE");
}

TEST(RecordStore, DeleteWritesTheMapThenTheLetterIndex) {
  struct Case {
    const char* what;
    int16_t number;
    std::string kIndex, aIndex;
  };
  // The word after the new end position stays in the file. Deleting record 2 copies the last
  // entry, 5, to position 2 and lowers the end from 5 to 4, so the trailing 5 is no longer an
  // entry.
  const std::vector<Case> cases = {
      {"position 2 of 5: the last entry moves in", 2, Words({4, 5, 3, 4, 5}), Words({2, 6})},
      {"the last position", 5, Words({4, 2, 3, 4, 5}), Words({2, 6})},
      {"the only entry of an index", 6, Words({5, 2, 3, 4, 5}), Words({1, 6})},
  };
  for (const Case& c : cases) {
    StoreRun run = StoreRun::Airport();
    AddFourUnderK(run);
    const std::string dataBefore = run.bytes("AIRPORT.DAT");
    run.read(c.number);
    DeleteCurrentRecord(run.store);
    EXPECT_EQ(run.bytes("K.IDX"), c.kIndex) << c.what;
    EXPECT_EQ(run.bytes("A.IDX"), c.aIndex) << c.what;
    EXPECT_EQ(run.bytes("RECORD.IDX"), [&] {
      // A delete writes 0 as the record's slot and leaves the counter at 6, so slots 2 to 6 are
      // not handed out again.
      std::string m = Words({6, 2, 3, 4, 5, 6});
      m.replace(static_cast<size_t>(c.number - 1) * 2, 2, Words({0}));
      return m;
    }()) << c.what;
    EXPECT_EQ(run.bytes("AIRPORT.DAT"), dataBefore) << c.what << ": the data stay in their slot";
    run.read(c.number);
    EXPECT_TRUE(run.cr().NoSuchRecord) << c.what;
    EXPECT_EQ(ReadSlotCounter(run.store), 6) << c.what << ": the proposal is not lowered";
  }
}

TEST(RecordStore, DeleteOfARenamedRecordLeavesNoStaleEntry) {
  StoreRun run = StoreRun::Airport();
    AddFourUnderK(run);
  run.read(3);
  // The disk then has the name ZULU while K.IDX still lists record 3, so looking in the index of
  // the stored initial is not enough: the delete has to find the entry under K. There the last
  // entry, 5, takes position 3.
  run.cr().RecordFields[1] = "ZULU";  // renamed and saved: still filed under K
  SaveCurrentRecord(run.store);
  run.read(3);
  run.write("Z.IDX", Words({2, 9}));
  DeleteCurrentRecord(run.store);
  EXPECT_EQ(run.bytes("Z.IDX"), Words({2, 9})) << "the index of the new initial loses nothing";
  EXPECT_EQ(run.bytes("K.IDX"), Words({4, 2, 5, 4, 5})) << "the old letter's entry is gone";
  // The number used again under another name is listed once.
  EXPECT_EQ(run.add(3, "ALPHA"), StoreOutcome::Done);
  EXPECT_EQ(run.bytes("A.IDX"), Words({3, 6, 3}));
  EXPECT_EQ(run.bytes("K.IDX"), Words({4, 2, 5, 4, 5}));
}

TEST(RecordStore, DeleteTakesTheInitialFromDiskNotFromTheEditedFields) {
  StoreRun run = StoreRun::Airport();
    AddFourUnderK(run);
  run.read(4);
  // The edit is not saved. The slot on disk still says K4, so the entry leaves K.IDX, and A.IDX
  // keeps its entry for record 6.
  run.cr().RecordFields[1] = "ALTERED ON SCREEN";
  DeleteCurrentRecord(run.store);
  EXPECT_EQ(run.bytes("K.IDX"), Words({4, 2, 3, 5, 5}));
  EXPECT_EQ(run.bytes("A.IDX"), Words({2, 6}));
}

TEST(RecordStore, DeleteCreatesNoMissingFile) {
  StoreRun run = StoreRun::Airport();
  run.cr().RecordNumber = 7;
  run.cr().RecordFields[1] = "NOWHERE";
  // Unlike a read, which creates a missing map for the airport store, a delete leaves missing
  // files missing.
  DeleteCurrentRecord(run.store);
  EXPECT_TRUE(run.snapshot().empty());
}

TEST(RecordStore, DeleteWithoutARecordNumberChangesNothing) {
  StoreRun run = StoreRun::Airport();
  AddFourUnderK(run);
  // Record number 0 would match this entry if it were searched for. Number 1 would put a 0 over
  // the slot counter, and -3 has no position, so numbers below 2 must be turned away first.
  run.write("K.IDX", Words({6, 2, 0, 3, 4, 5}));  // a damaged entry 0
  const auto before = run.snapshot();
  for (int16_t number : {int16_t{0}, int16_t{1}, int16_t{-3}}) {
    run.cr().RecordNumber = number;
    run.cr().RecordFields[1] = "K";
    DeleteCurrentRecord(run.store);
    EXPECT_FALSE(RemoveFromLetterIndex(run.store, LetterIndexName(run.store, 'K')));
    EXPECT_EQ(run.snapshot(), before) << number;
  }
}

TEST(RecordStore, LetterScanReadsEveryRecordFromTheFileThroughItsOpenFiles) {
  StoreRun run = StoreRun::Airport();
    AddFourUnderK(run);
  run.write("K.IDX", Words({7, 2, 0, 3, 10000, -2, 5, 4, 4}));  // E = 7; an 8th entry lies beyond it
  const size_t descriptors = OpenDescriptors();
  LetterScan scan(run.store, 'K');
  EXPECT_GT(OpenDescriptors(), descriptors) << "the scan holds its index";
  EXPECT_EQ(scan.endPosition(), 7);
  std::vector<int16_t> numbers;
  for (long p = 2; p <= scan.endPosition(); ++p) numbers.push_back(scan.numberAt(p));
  // 10000 and -2 are turned into 0, so the positions stay in step with the file and a caller skips
  // them by testing for 0.
  EXPECT_EQ(numbers, (std::vector<int16_t>{2, 0, 3, 0, 0, 5})) << "entries outside 2 to 9999 read as 0";
  EXPECT_EQ(scan.numberAt(8), 0) << "beyond the end position";
  // Position 1 holds the end position, not a record number, so it reads as no entry.
  EXPECT_EQ(scan.numberAt(1), 0);

  scan.read(3);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("K3", 20));
  // Another program changes the slot while the scan is open: the next read sees it.
  std::string data = run.bytes("AIRPORT.DAT");
  data.replace(267 * 2, 2, "Q3");
  run.write("AIRPORT.DAT", data);
  scan.read(3);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("Q3", 20));
  scan.close();
  EXPECT_EQ(OpenDescriptors(), descriptors) << "closed, the scan holds no file";
}

TEST(RecordStore, LetterScanEndsItsHoldWhicheverWayItEnds) {
  StoreRun run = StoreRun::Airport();
    AddFourUnderK(run);
  const size_t descriptors = OpenDescriptors();
  // The scan leaves its block through the exception; the count of descriptors shows that unwinding
  // closes what it had opened. The constructor that throws below must leave none open either.
  try {
    LetterScan scan(run.store, 'K');
    scan.read(2);
    throw RuntimeError(err::DiskNotReady);
  } catch (const RuntimeError&) {
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  run.directory = "MISSING\\";
  EXPECT_THROW(LetterScan(run.store, 'A'), RuntimeError);
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

// Fields of a record named as the tests name them.
FieldTexts NamedFields(const std::string& name) {
  FieldTexts f;
  f[1] = name;
  return f;
}

TEST(RecordStore, LetterScanSeesChangesMadeToTheFilesAfterItBegan) {
  StoreRun run = StoreRun::Airport();
  AddFourUnderK(run);
  LetterScan scan(run.store, 'K');
  scan.read(2);  // the scan's first read opens and maps the map and the data file
  ASSERT_EQ(run.cr().RecordFields[1], Padded("K2", 20));
  scan.read(3);
  const int16_t slotOf3 = run.cr().DataSlot;

  // Another program writes in place, through its own descriptors.
  run.files().rewrite(slotOf3, NamedFields("Q3"));
  run.files().openMap().write(4, 0);             // record 4 deleted
  run.files().openMap().write(5, slotOf3);       // record 5 pointed at record 3's slot
  run.files().append(7, NamedFields("K7"));      // past the data file's length when it was mapped

  scan.read(3);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("Q3", 20));
  scan.read(4);
  EXPECT_TRUE(run.cr().NoSuchRecord);
  scan.read(5);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  EXPECT_EQ(run.cr().DataSlot, slotOf3);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("Q3", 20));
  // Record 7's map word and data slot both lie past the lengths the files had at the scan's first
  // read, so the old mappings alone cannot serve this read.
  scan.read(7);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("K7", 20));
}

TEST(RecordStore, ScanFilesAreSharedByTheLetterScansGivenThem) {
  StoreRun run = StoreRun::Airport();
  AddFourUnderK(run);  // K2 to K5, and ALONE under A
  const size_t descriptors = OpenDescriptors();
  {
    ScanFiles shared(run.store);
    {
      LetterScan scan(shared, 'A');
      scan.read(6);
      EXPECT_EQ(run.cr().RecordFields[1], Padded("ALONE", 20));
    }
    // Counted after the A scan has ended, so its index is closed and what is left above the first
    // count belongs to shared.
    const size_t mapAndData = OpenDescriptors();  // the record map and the data file, still open
    EXPECT_GT(mapAndData, descriptors);
    // Between two letters another program changes a record and adds one.
    run.read(3);
    run.files().rewrite(run.cr().DataSlot, NamedFields("Q3"));
    run.files().append(7, NamedFields("K7"));
    {
      LetterScan scan(shared, 'K');
      // Four entries and the appended record 7 fill positions 2 to 6: the index is opened by this
      // scan, after the append, so it is already complete.
      EXPECT_EQ(scan.endPosition(), 6);
      std::vector<std::string> names;
      for (long p = 2; p <= scan.endPosition(); ++p) {
        scan.read(scan.numberAt(p));
        names.push_back(run.cr().RecordFields[1].substr(0, 2));
      }
      EXPECT_EQ(names, (std::vector<std::string>{"K2", "Q3", "K4", "K5", "K7"}));
      EXPECT_EQ(OpenDescriptors(), mapAndData + 1) << "its index, and the shared files";
    }
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);

  // A scan given no files reads through its own, whatever ScanFiles stands beside it.
  LetterScan scan(run.store, 'K');
  {
    ScanFiles beside(run.store);
    scan.read(2);
    EXPECT_EQ(run.cr().RecordFields[1], Padded("K2", 20));
  }
  // beside has been destroyed by now; had the scan borrowed its files, this read would find them
  // closed.
  scan.read(4);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("K4", 20));
}

TEST(RecordStore, AMapCutInAnEntryHoldsNoRecordThereInReadsAndScans) {
  StoreRun run = StoreRun::Airport();
  AddFourUnderK(run);  // records 2 to 5 in slots 2 to 5
  // The map cut after the low byte of record 5's entry: half an entry that reads 5.
  fs::resize_file(run.path("RECORD.IDX"), 2 * 4 + 1);
  // The data file still holds slot 5, so the half entry would pass the later checks if it were
  // taken as 5.
  run.read(5);
  EXPECT_TRUE(run.cr().NoSuchRecord) << "whole entries only";
  run.read(4);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  LetterScan scan(run.store, 'K');
  scan.read(5);
  EXPECT_TRUE(run.cr().NoSuchRecord) << "in a scan, through the mapped map";
  scan.read(4);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("K4", 20));
}

TEST(RecordStore, LetterScanOverAShortDataFileReadsZerosOrNoRecord) {
  constexpr size_t Slot = 267;
  StoreRun run = StoreRun::Airport();
  AddFourUnderK(run);  // records 2 to 5 in slots 2 to 5
  // Slot 3 (record 3) keeps its first 10 bytes; slots 4 and 5 are past the end.
  fs::resize_file(run.path("AIRPORT.DAT"), Slot * 2 + 10);
  {
    LetterScan scan(run.store, 'K');
    scan.read(2);
    EXPECT_EQ(run.cr().RecordFields[1], Padded("K2", 20));
    // 544 bytes leave slots 1 and 2 whole and 10 bytes of slot 3. The rest of that slot reads as
    // zero bytes, not blanks, so field 20 is zeros throughout.
    scan.read(3);
    ASSERT_FALSE(run.cr().NoSuchRecord) << "a short last slot is a record";
    EXPECT_EQ(run.cr().RecordFields[1], Padded("K3", 10) + std::string(10, '\0'));
    EXPECT_EQ(run.cr().RecordFields[20], std::string(static_cast<size_t>(AirportRecord.field(20).width), '\0'));
    for (int16_t number : {int16_t{4}, int16_t{5}}) {
      scan.read(number);
      EXPECT_TRUE(run.cr().NoSuchRecord) << number;
      EXPECT_EQ(run.cr().DataSlot, 0) << number;
    }
  }
  // An empty data file cannot be mapped: the scan reads it with pread, and
  // sees a record another program adds meanwhile.
  fs::resize_file(run.path("AIRPORT.DAT"), 0);
  LetterScan scan(run.store, 'K');
  scan.read(2);
  EXPECT_TRUE(run.cr().NoSuchRecord);
  // The map still sends record 2 to slot 2, so writing the slot is enough to bring the record
  // back.
  run.files().rewrite(2, NamedFields("K2 AGAIN"));
  scan.read(2);
  EXPECT_FALSE(run.cr().NoSuchRecord);
  EXPECT_EQ(run.cr().RecordFields[1], Padded("K2 AGAIN", 20));
}

TEST(RecordStore, LetterScanMapsItsFilesAnewAfterAPauseInWhichOneWasCut) {
  // Pages of a mapping past a file's new end must never be touched: the scan
  // takes the files' lengths again after the user's pause.
  struct Case {
    const char* what;
    const char* file;
    uintmax_t cutTo;
    int16_t goneNumber;  // a record whose map entry or slot lies in a page past the cut
  };
  // Slot 40 starts at byte 39 * 267 = 10413, and the map word of record 9000 at 8999 * 2 = 17998,
  // each beyond the page of the cut when pages have 4096 bytes. Touching a mapped page past the
  // end of its file raises SIGBUS on POSIX systems, which would end the whole test program.
  const std::vector<Case> cases = {
      {"data file cut into slot 2", "AIRPORT.DAT", 300, 40},
      {"record map cut to positions 1 and 2", "RECORD.IDX", 4, 9000},
  };
  for (const Case& c : cases) {
    for (bool inHold : {false, true}) {
      const std::string what = std::string(c.what) + (inHold ? ", files shared" : "");
      StoreRun run = StoreRun::Airport();
      for (int n = 2; n <= 40; ++n) run.add(static_cast<int16_t>(n), "K" + std::to_string(n));
      run.add(9000, "K9000");  // its map entry lies in the map's fifth page
      ScanFiles shared(run.store);
      std::optional<LetterScan> held;
      if (inHold) held.emplace(shared, 'K');
      LetterScan own(run.store, 'K');
      LetterScan& scan = inHold ? *held : own;
      scan.read(c.goneNumber);
      ASSERT_FALSE(run.cr().NoSuchRecord) << what;
      fs::resize_file(run.path(c.file), c.cutTo);
      run.pc.type("A");
      // The typed key sends the scan into its pause and on again. The files are cut before this
      // call, so the lengths taken after the pause are the short ones.
      CheckScanInterrupt(run.tk, scan);
      EXPECT_FALSE(run.store.ScanAborted) << what;
      scan.read(c.goneNumber);
      EXPECT_TRUE(run.cr().NoSuchRecord) << what;
      scan.read(2);
      ASSERT_FALSE(run.cr().NoSuchRecord) << what;
      EXPECT_EQ(run.cr().RecordFields[1], Padded("K2", 20)) << what;
      // Slot 2 starts at byte 267, so a cut at 300 spares the 20 bytes of the name, but field 20,
      // which starts at byte 225 of the slot, reads as zeros. With just the map cut it keeps its
      // blanks.
      const bool slotCut = std::string(c.file) == "AIRPORT.DAT";  // 33 bytes of slot 2 are left
      const std::string zeros(static_cast<size_t>(AirportRecord.field(20).width), '\0');
      EXPECT_EQ(run.cr().RecordFields[20] == zeros, slotCut) << what;
    }
  }
}

TEST(RecordStore, AircraftScanWithAMissingDataFileShowsTheMessageOnce) {
  StoreRun run = StoreRun::Aircraft();
  run.newAircraftDataBase();
  run.add(3, "SKYLANE");
  run.add(4, "STINSON");
  fs::remove(run.path("AIRCRAFT.DAT"));
  LetterScan scan(run.store, 'S');
  // The index lists the install record and the two added here, so three reads fail while one
  // notice is given.
  for (long p = 2; p <= scan.endPosition(); ++p) {
    scan.read(scan.numberAt(p));
    EXPECT_TRUE(run.cr().NoSuchRecord);
  }
  EXPECT_EQ(run.pc.tones.size(), 1u);
  EXPECT_FALSE(fs::exists(run.path("AIRCRAFT.DAT")));
}

// A directory where a data base file should be reads as a missing file that
// cannot be made, in both programs and every operation: a read finds nothing
// there (the aircraft program says its path is wrong, as for a missing file);
// a write of that file is a disk error, raised before anything is written.
TEST(RecordStore, ADirectoryInPlaceOfAFileReadsAsAMissingFile) {
  struct Case {
    const char* what;
    bool aircraft;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"airport, record map", false, "RECORD.IDX"},    {"airport, data file", false, "AIRPORT.DAT"},
      {"airport, letter index", false, "K.IDX"},       {"aircraft, record map", true, "RECORD.IDX"},
      {"aircraft, data file", true, "AIRCRAFT.DAT"},   {"aircraft, letter index", true, "K.IDX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StoreRun run = c.aircraft ? StoreRun::Aircraft() : StoreRun::Airport();
    run.files().createEmpty();
    // KILO and ALPHA give K.IDX and A.IDX one entry each, so a scan of A stays a check of map and
    // data while K.IDX itself may be the directory.
    ASSERT_EQ(run.add(2, "KILO"), StoreOutcome::Done);
    ASSERT_EQ(run.add(3, "ALPHA"), StoreOutcome::Done);
    fs::remove(run.path(c.file));
    fs::create_directory(run.path(c.file));
    const bool mapOrData = c.file != "K.IDX";

    try {
      run.read(2);
      EXPECT_EQ(run.cr().NoSuchRecord, mapOrData) << "read by number";
      {
        ScanFiles shared(run.store);
        for (char letter : {'A', 'K'}) {
          LetterScan scan(shared, letter);
          EXPECT_EQ(scan.endPosition(), letter == 'K' && !mapOrData ? 1 : 2) << letter;
          for (long p = 2; p <= scan.endPosition(); ++p) {
            scan.read(scan.numberAt(p));
            EXPECT_EQ(run.cr().NoSuchRecord, mapOrData) << "scan of " << letter;
          }
        }
      }
      // The added records are in slots 2 and 3, so the counter and the data file each lead to 3,
      // whichever of the two is left.
      EXPECT_EQ(ReadSlotCounter(run.store), 3) << "from the data file when the map cannot be read";
      run.cr().RecordNumber = 3;
      run.cr().RecordFields[1] = "ALPHA";
      DeleteCurrentRecord(run.store);  // the directory is not written, the other files are
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "a read or a delete failed with error " << e.code();
    }
    EXPECT_TRUE(fs::is_directory(run.path(c.file)));
    EXPECT_EQ(run.messageShown(), c.aircraft && mapOrData) << "the aircraft program's message for a missing file";

    // An append writes every file, a rewrite the data file: a directory there
    // is a disk error before any write, unless the aircraft program's check
    // has already found the file missing.
    const bool rewrite = c.file != "RECORD.IDX" && c.file != "K.IDX";
    for (const bool append : rewrite ? std::vector<bool>{true, false} : std::vector<bool>{true}) {
      SCOPED_TRACE(append ? "append" : "rewrite");
      const auto beforeWrite = run.snapshot();
      try {
        // KING falls under K, so this append needs the map, the data file and K.IDX, and meets the
        // directory in each of the cases.
        const StoreOutcome outcome = append ? run.add(4, "KING") : [&] {
          // add has just set the flag for the append tried before this, so it is cleared by hand
          // to get a rewrite, here of slot 2.
          run.cr().NewRecordPending = false;
          run.cr().DataSlot = 2;
          return SaveCurrentRecord(run.store);
        }();
        // Just the aircraft store's check may end a write without an error, and only for the map
        // or the data file; the handler below asserts the reverse.
        EXPECT_TRUE(c.aircraft && mapOrData) << "the write went through";
        EXPECT_EQ(outcome, StoreOutcome::Abandoned);
      } catch (const RuntimeError& e) {
        EXPECT_FALSE(c.aircraft && mapOrData) << "error " << e.code();
        EXPECT_EQ(ClassifyError(e.code()), ErrorClass::Disk) << "error " << e.code();
      }
      // An append writes several files, so a bad one has to be found before the first write;
      // otherwise a bad K.IDX would leave a record in the map that no index lists.
      EXPECT_EQ(run.snapshot(), beforeWrite) << "nothing written";
    }
  }
}

// A FIFO where a data base file should be reads as a missing file too, and
// no read waits on it.
TEST(RecordStore, AFifoInPlaceOfAFileReadsAsAMissingFileWithoutWaiting) {
  for (const std::string file : {"RECORD.IDX", "AIRPORT.DAT", "K.IDX"}) {
    SCOPED_TRACE(file);
    StoreRun run = StoreRun::Airport();
    run.files().createEmpty();
    ASSERT_EQ(run.add(2, "KILO"), StoreOutcome::Done);
    fs::remove(run.path(file));
    ASSERT_EQ(::mkfifo(run.path(file).c_str(), 0644), 0);
    const HangGuard guard;
    const bool mapOrData = file != "K.IDX";
    try {
      run.read(2);
      EXPECT_EQ(run.cr().NoSuchRecord, mapOrData);
      LetterScan scan(run.store, 'K');
      EXPECT_EQ(scan.endPosition(), mapOrData ? 2 : 1);
      if (mapOrData) {
        scan.read(scan.numberAt(2));
        EXPECT_TRUE(run.cr().NoSuchRecord);
      }
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "a read failed with error " << e.code();
    }
    // A write there is a disk error before anything is written, as for a directory.
    const auto beforeWrite = run.snapshot();
    try {
      run.add(3, "KING");
      ADD_FAILURE() << "the append went through";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(ClassifyError(e.code()), ErrorClass::Disk) << "error " << e.code();
    }
    EXPECT_EQ(run.snapshot(), beforeWrite) << "nothing written";
  }
}

TEST(RecordStore, LetterIndexNamesAndInitials) {
  StoreRun run = StoreRun::Airport();
  EXPECT_EQ(LetterIndexName(run.store, 'K'), "DB\\K.IDX");
  EXPECT_EQ(LetterIndexName(run.store, '7'), "DB\\7.IDX");
  for (const char* name : {"KENNEDY", "7 UP", "#1", "\x80X"}) EXPECT_TRUE(InitialCanNameIndex(name)) << name;
  for (const char* name : {"", " K", ".K", "\\", "/", "*", "\xFF"}) EXPECT_FALSE(InitialCanNameIndex(name)) << name;
  run.cr().RecordNumber = 8;
  // Files the current RecordNumber and clears the pending flag, which the second call shows by
  // setting it first.
  AddToLetterIndex(run.store, LetterIndexName(run.store, 'K'));
  run.cr().RecordNumber = 9;
  run.cr().NewRecordPending = true;
  AddToLetterIndex(run.store, LetterIndexName(run.store, 'K'));
  EXPECT_FALSE(run.cr().NewRecordPending);
  EXPECT_EQ(run.bytes("K.IDX"), Words({3, 8, 9}));
  run.cr().RecordNumber = 8;
  // Removing 8 moves 9 to position 2 and lowers the end from 3 to 2, which leaves the words 2, 9,
  // 9. A second removal finds nothing, and the missing Q.IDX is not created by looking in it.
  EXPECT_TRUE(RemoveFromLetterIndex(run.store, LetterIndexName(run.store, 'K')));
  EXPECT_FALSE(RemoveFromLetterIndex(run.store, LetterIndexName(run.store, 'K')));
  EXPECT_FALSE(RemoveFromLetterIndex(run.store, LetterIndexName(run.store, 'Q')));
  EXPECT_EQ(run.bytes("K.IDX"), Words({2, 9, 9}));
  EXPECT_FALSE(fs::exists(run.path("Q.IDX")));
}

}  // namespace
}  // namespace nvk
