// nvdb export, check and reindex: the demo data's round trip, damage found
// and mended, the states the programs leave by design.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "screen/platform/dos_files.h"
#include "store/airport_record.h"
#include "store/data_base_files.h"
#include "tests/nvdb/nvdb_run.h"
#include "tests/support/scratch_dir.h"

namespace nvk::nvdb {
namespace {

namespace fs = std::filesystem;

const std::string DemoDir = std::string(NVKIT_SOURCE_DIR) + "/demo/";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The data go from CSV to a data base, back to CSV and into a second data base, and the two
// directories must then hold the same files byte for byte. Equal CSV texts alone would not show a
// difference in the slot counter or the letter indexes.
TEST(NvdbRoundTrip, DemoDataComesBackAsTheSameFiles) {
  struct Case {
    const char* kind;
    const char* csv;
    size_t records;
  } cases[] = {{"airport", "airports.csv", 335}, {"aircraft", "aircraft.csv", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ScratchDir scratch;
    const std::string first = (scratch.path() / "first").string();
    const std::string second = (scratch.path() / "second").string();
    ASSERT_EQ(Nvdb({"init", c.kind, first}).status, 0);
    const NvdbRun imported = Nvdb({"import", c.kind, first, DemoDir + c.csv});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const NvdbRun exported = Nvdb({"export", c.kind, first});
    ASSERT_EQ(exported.status, 0) << exported.err;

    // An empty data base, without the aircraft install record.
    ASSERT_EQ(Nvdb({"init", c.kind, second, "--empty"}).status, 0);
    // The exported text goes in on standard input, named by "-". For aircraft it already contains
    // the first data base's install record, so the second has to start without one or it would
    // hold two.
    const NvdbRun again = Nvdb({"import", c.kind, second, "-"}, exported.out);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(DirectoryFiles(second), DirectoryFiles(first));
    EXPECT_EQ(Nvdb({"export", c.kind, second}).out, exported.out);

    const NvdbRun json = Nvdb({"export", c.kind, second, "--json"});
    EXPECT_EQ(json.status, 0);
    size_t objects = 0;
    for (size_t at = json.out.find("{\"RecordNumber\": "); at != std::string::npos;
         at = json.out.find("{\"RecordNumber\": ", at + 1))
      ++objects;
    EXPECT_EQ(objects, c.records);
    EXPECT_EQ(json.out.substr(0, 2), "[\n");
    EXPECT_EQ(json.out.substr(json.out.size() - 4), "}\n]\n");
  }
}

TEST(NvdbExport, WritesJsonObjectsAndSaysWhatItCouldNotRead) {
  ScratchDir scratch;
  const std::string dir = scratch.path().string();
  ASSERT_EQ(Nvdb({"init", "airport", dir}).status, 0);
  // One field holds quotes and a backslash, which CSV and JSON write differently, and the other a
  // letter outside ASCII. The values come back in capitals, except the accented e, which stays as
  // typed.
  ASSERT_EQ(Nvdb({"import", "airport", dir, "-"},
                 "AirportName,Notes\n\"Say \"\"Hi\"\" \\ Field\",Caf\xC3\xA9 on site\n")
                .status,
            0);
  const std::string empty = "\"\", ";
  NvdbRun run = Nvdb({"export", "airport", dir, "--json"});
  EXPECT_EQ(run.out,
            "[\n  {\"RecordNumber\": 2, \"AirportName\": \"SAY \\\"HI\\\" \\\\ FIELD\", \"State\": \"\", "
            "\"Altitude\": \"\", \"ActiveRunway\": \"\", \"North\": \"\", \"East\": \"\", \"AirportPhone\": \"\", "
            "\"FssPhone\": \"\", \"Hazards\": \"\", \"FuelAvailable\": \"\", \"AtisFrequency\": \"\", "
            "\"TowerFrequency\": \"\", \"VorName\": \"\", \"VorFrequency\": \"\", \"BeaconName\": \"\", "
            "\"BeaconFrequency\": \"\", \"IlsFrequency\": \"\", \"Nav2Frequency\": \"\", "
            "\"Notes\": \"CAF\xC3\xA9 ON SITE\", \"AlternateAirport\": \"\"}\n]\n");

  // A map entry whose slot the data file does not hold: the rest is exported, the entry named.
  SetWord(scratch.path() / "RECORD.IDX", 9, 40);
  // Status 1 means that the export is incomplete, not refused: record 2 still comes out, and the
  // message names the number and the slot that could not be read.
  run = Nvdb({"export", "airport", dir});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "nvdb: record 9: its slot 40 is not in " + dir + "/AIRPORT.DAT; not exported\n");
  EXPECT_TRUE(Has(run.out, "\r\n2,\"SAY \"\"HI\"\" \\ FIELD\","));

  ASSERT_EQ(Nvdb({"init", "airport", dir, "--force"}).status, 0);
  EXPECT_EQ(Nvdb({"export", "airport", dir, "--json"}).out, "[]\n");
}

// One airport slot: the name, every other field blank, as the programs store it.
std::string Slot(const std::string& name) { return Padded(name, 267); }

// A small airport data base, written byte for byte: records 2 (DENVER),
// 3 (DALLAS) and 4 (KENNEDY) in slots 2 to 4; D.IDX lists 2 and 3, K.IDX 4.
struct SmallDataBase {
  // Has to be declared before dir: members are initialised in that order, and dir takes its path
  // from here.
  ScratchDir scratch;
  std::string dir = scratch.path().string();
  SmallDataBase() {
    // The map is a row of two-byte words. Position 1 is the slot counter, position n the data slot
    // of record n, and 0 means no record. Here the counter is 4, the last slot in use, and record
    // 2 lies in slot 2.
    WriteBytes(file("RECORD.IDX"), MapBytes(4, {{2, 2}, {3, 3}, {4, 4}}));
    WriteBytes(file("AIRPORT.DAT"), std::string(267, ' ') + Slot("DENVER") + Slot("DALLAS") + Slot("KENNEDY"));
    // Word 1 of a letter index is its end position, where the last entry stands, so 1 means no
    // entries. D.IDX below, with 3, 2, 3, ends at position 3 and lists records 2 and 3.
    for (char letter = 'A'; letter <= 'Z'; ++letter) WriteBytes(file(std::string(1, letter) + ".IDX"), Words({1}));
    WriteBytes(file("D.IDX"), Words({3, 2, 3}));
    WriteBytes(file("K.IDX"), Words({2, 4}));
  }
  fs::path file(const std::string& name) const { return scratch.path() / name; }
  NvdbRun check() const { return Nvdb({"check", "airport", dir}); }
  // Puts a name into a slot in place of the one there.
  void rename(int slot, const std::string& name) const {
    std::string data = FileBytes(file("AIRPORT.DAT"));
    // Slots count from 1, so slot 4 starts at byte 3 * 267 = 801. The new name is padded to the
    // full 267 bytes, which keeps the file's length and the other slots as they were.
    data.replace(static_cast<size_t>(slot - 1) * 267, 267, Slot(name));
    WriteBytes(file("AIRPORT.DAT"), data);
  }
  // The file gone, something else under its name.
  void directoryAs(const std::string& name) const {
    fs::remove(file(name));
    fs::create_directory(file(name));
  }
  // Opening a FIFO normally waits until its other end is opened too, and the tests open none, so a
  // command that opened it without looking at its type first could hang. A failed ASSERT here ends
  // this function, not the test that called it.
  void fifoAs(const std::string& name) const {
    fs::remove(file(name));
    ASSERT_EQ(::mkfifo(file(name).c_str(), 0644), 0);
  }
};

TEST(NvdbCheck, ACleanDataBaseIsClean) {
  SmallDataBase db;
  const NvdbRun run = db.check();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 records, 0 damages, 0 notes\n");
  EXPECT_EQ(run.err, "");

  ScratchDir scratch;
  ASSERT_EQ(Nvdb({"init", "airport", scratch.path().string()}).status, 0);
  ASSERT_EQ(Nvdb({"import", "airport", scratch.path().string(), DemoDir + "airports.csv"}).status, 0);
  const NvdbRun demo = Nvdb({"check", "airport", scratch.path().string()});
  EXPECT_EQ(demo.status, 0);
  EXPECT_EQ(demo.out, "335 records, 0 damages, 0 notes\n");
  // The aircraft data base FORMAT NEW DATA BASE writes: slot 1 blank, the install record in slot 2.
  ScratchDir fleet;
  // The counter is 2 and record 2 sits in slot 2, behind a blank slot 1 of 236 bytes, the size of
  // an aircraft slot. The install record is filed under S, so S.IDX lists 2 and the other letters
  // stay empty.
  WriteBytes(fleet.path() / "RECORD.IDX", MapBytes(2, {{2, 2}}));
  WriteBytes(fleet.path() / "AIRCRAFT.DAT", std::string(236, ' ') + InstallSlotBytes());
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    WriteBytes(fleet.path() / (std::string(1, letter) + ".IDX"), letter == 'S' ? Words({2, 2}) : Words({1}));
  EXPECT_EQ(Nvdb({"check", "aircraft", fleet.path().string()}).out, "1 record, 0 damages, 0 notes\n");
}

// One kind of damage and what check and reindex must make of it. A $ in the texts stands for the
// data base directory, which is not known until the test runs; WithDir puts it in.
struct Damage {
  const char* what;
  std::function<void(const SmallDataBase&)> apply;
  const char* report;       // a line check writes
  int reindexStatus;        // 2: reindex refuses and writes nothing
  const char* reindexErr;   // what it then says
  bool reindexMends;        // a letter index fault: reindex leaves a clean data base
};

// For the cases where reindex runs to its end: its error text is then not compared.
const char* const NoRefusal = "";

// Apart from a directory or FIFO in a file's place, reindex refuses where two things meet: the
// counter is below the slots in the data file, and letter indexes list numbers the map has lost.
// Rebuilding from such a map would drop those numbers from the indexes as well. A counter of 3
// over 4 slots with the map entries intact is reported by check but does not stop reindex.
const Damage kDamage[] = {
    {"a map entry past the end of the data file",
     [](const SmallDataBase& db) {
       // With the counter at 50, slot 40 lies below it, so the entry is wrong because the data
       // file ends at slot 4 and not because of the counter.
       SetWord(db.file("RECORD.IDX"), 1, 50);
       SetWord(db.file("RECORD.IDX"), 9, 40);
     },
     "damage: record 9: map entry 40 is past the end of $/AIRPORT.DAT (4 slots): nvdb delete airport $/ 9 takes "
     "the number out",
     0, NoRefusal, false},
    {"a negative map entry", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 9, -5); },
     "damage: record 9: map entry -5 is no data slot (slots start at 2)", 0, NoRefusal, false},
    {"a slot counter below the data file's slots", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 1, 3); },
     "damage: $/RECORD.IDX: slot counter 3 is below the 4 slots $/AIRPORT.DAT holds", 0, NoRefusal, false},
    {"a slot counter of 32767 over 4 slots", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 1, 32767); },
     "damage: $/RECORD.IDX: slot counter 32767 is above the 4 slots $/AIRPORT.DAT holds: every add is refused", 0,
     NoRefusal, false},
    {"a map position above 9999", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 10001, 2); },
     "damage: $/RECORD.IDX position 10001 holds 2: no record number is above 9999", 0, NoRefusal, false},
    {"two numbers sharing a slot", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 9, 3); },
     "damage: records 3, 9 share data slot 3", 0, NoRefusal, false},
    {"a map cut in an entry",
     [](const SmallDataBase& db) { WriteBytes(db.file("RECORD.IDX"), FileBytes(db.file("RECORD.IDX")) + "x"); },
     "damage: $/RECORD.IDX is 19999 bytes long: its last entry, position 10000, is cut and reads as 0", 0, NoRefusal,
     false},
    {"a data file cut in a slot",
     [](const SmallDataBase& db) { WriteBytes(db.file("AIRPORT.DAT"), FileBytes(db.file("AIRPORT.DAT")) + "xyz"); },
     "damage: $/AIRPORT.DAT is 1071 bytes long, no whole number of 267-byte slots", 0, NoRefusal, false},
    {"a map entry reaching a slot of zeros",
     [](const SmallDataBase& db) {
       // The file grows to five slots and the counter follows, so the sizes agree and the fault
       // left is what slot 5 holds: zeros in place of a record.
       WriteBytes(db.file("AIRPORT.DAT"), FileBytes(db.file("AIRPORT.DAT")) + std::string(267, '\0'));
       SetWord(db.file("RECORD.IDX"), 1, 5);
       SetWord(db.file("RECORD.IDX"), 9, 5);
     },
     "damage: record 9: map entry 5 reaches a slot of zeros in $/AIRPORT.DAT, no record: nvdb delete airport $/ 9 "
     "takes the number out",
     0, NoRefusal, false},
    {"a name beginning with byte 0", [](const SmallDataBase& db) { db.rename(4, std::string("\0ENNEDY", 7)); },
     "damage: record 4: map entry 4 reaches a slot whose name begins with byte 0 in $/AIRPORT.DAT, no record: nvdb "
     "delete airport $/ 4 takes the number out",
     0, NoRefusal, false},
    {"an empty record map",
     [](const SmallDataBase& db) { WriteBytes(db.file("RECORD.IDX"), ""); },
     "damage: $/AIRPORT.DAT slots 2 \"DENVER\", 3 \"DALLAS\", 4 \"KENNEDY\" hold records no map entry reaches, while "
     "letter indexes list numbers that have no map entry: 2 ($/D.IDX position 2), 3 ($/D.IDX position 3), 4 "
     "($/K.IDX position 2); the record map has lost entries, or a delete was cut short",
     2,
     "nvdb: $/RECORD.IDX: the slot counter is below the slots $/AIRPORT.DAT holds, so the record map has lost records "
     "that the letter indexes still list; nothing written (nvdb check names the damage)\n",
     false},
    {"a record map of zeros after its counter",
     [](const SmallDataBase& db) { WriteBytes(db.file("RECORD.IDX"), MapBytes(1, {})); },
     "damage: $/RECORD.IDX: slot counter 1 is below the 4 slots $/AIRPORT.DAT holds", 2,
     "nvdb: $/RECORD.IDX: the slot counter is below the slots $/AIRPORT.DAT holds, so the record map has lost records "
     "that the letter indexes still list; nothing written (nvdb check names the damage)\n",
     false},
    {"a directory as a letter index", [](const SmallDataBase& db) { db.directoryAs("K.IDX"); },
     "damage: $/K.IDX is a directory, not a file", 2, "nvdb: $/K.IDX is a directory, not a file: nothing done\n",
     false},
    {"a FIFO as a letter index", [](const SmallDataBase& db) { db.fifoAs("K.IDX"); },
     "damage: $/K.IDX is a FIFO, not a file", 2, "nvdb: $/K.IDX is a FIFO, not a file: nothing done\n", false},
    {"a directory as the record map", [](const SmallDataBase& db) { db.directoryAs("RECORD.IDX"); },
     "damage: $/RECORD.IDX is a directory, not a file", 2,
     "nvdb: $/RECORD.IDX is a directory, not a file: nothing done\n", false},
    {"a FIFO as the data file", [](const SmallDataBase& db) { db.fifoAs("AIRPORT.DAT"); },
     "damage: $/AIRPORT.DAT is a FIFO, not a file", 2, "nvdb: $/AIRPORT.DAT is a FIFO, not a file: nothing done\n",
     false},
    {"an index entry above 9999",
     [](const SmallDataBase& db) {
       // The end position moves from 3 to 4 because an entry past it does not count, and 12000
       // would go unseen.
       SetWord(db.file("D.IDX"), 1, 4);
       SetWord(db.file("D.IDX"), 4, 12000);
     },
     "damage: $/D.IDX position 4 holds 12000, no record number from 2 to 9999", 0, NoRefusal, true},
    {"an index entry below 2", [](const SmallDataBase& db) { SetWord(db.file("D.IDX"), 3, -1); },
     "damage: $/D.IDX position 3 holds -1, no record number from 2 to 9999", 0, NoRefusal, true},
    {"an end position beyond the file", [](const SmallDataBase& db) { SetWord(db.file("K.IDX"), 1, 32767); },
     "damage: $/K.IDX: end position 32767 is beyond the file's 2 positions", 0, NoRefusal, true},
    {"an end position of -5", [](const SmallDataBase& db) { SetWord(db.file("K.IDX"), 1, -5); },
     "damage: $/K.IDX: end position -5 is below 1", 0, NoRefusal, true},
    {"a letter index cut in an entry",
     [](const SmallDataBase& db) { WriteBytes(db.file("K.IDX"), Words({2, 4}) + "\x07"); },
     "damage: $/K.IDX is 5 bytes long: its last entry is cut", 0, NoRefusal, true},
    {"a record listed twice",
     [](const SmallDataBase& db) {
       SetWord(db.file("K.IDX"), 1, 3);
       SetWord(db.file("K.IDX"), 3, 2);
     },
     "damage: record 2 is listed 2 times: $/D.IDX position 2, $/K.IDX position 3", 0, NoRefusal, true},
    {"a record in no index", [](const SmallDataBase& db) { SetWord(db.file("D.IDX"), 1, 2); },
     "damage: record 3 \"DALLAS\" is in no letter index", 0, NoRefusal, true},
};

// The report with the data base directory in place of each "$".
std::string WithDir(std::string text, const std::string& dir) {
  // The search goes on behind the inserted path. Starting again at the same place would find a $
  // within the path itself and replace it without end.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + dir.size()))
    text.replace(at, 1, dir);
  return text;
}

TEST(NvdbCheck, DamageIsFoundAndReindexMendsTheIndexes) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.what);
    const HangGuard guard;
    SmallDataBase db;
    d.apply(db);
    // Read after the damage and before the first command, so that check, and a reindex that
    // refuses, can be held to having changed nothing.
    const auto damaged = DirectoryFiles(db.scratch.path());
    const NvdbRun found = db.check();
    EXPECT_EQ(DirectoryFiles(db.scratch.path()), damaged) << "check reads only";
    EXPECT_EQ(found.status, 1);
    EXPECT_TRUE(Has(found.out, WithDir(d.report, db.dir) + "\n")) << found.out;
    EXPECT_EQ(found.err, "");

    const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
    EXPECT_EQ(reindexed.status, d.reindexStatus) << reindexed.err;
    if (d.reindexStatus != 0) {
      EXPECT_EQ(reindexed.err, WithDir(d.reindexErr, db.dir));
      EXPECT_EQ(reindexed.out, "");
      EXPECT_EQ(DirectoryFiles(db.scratch.path()), damaged) << "nothing written, nothing left behind";
      continue;
    }
    auto expected = damaged;  // reindex writes only letter indexes
    auto after = DirectoryFiles(db.scratch.path());
    // The letter indexes are taken out of both pictures before they are compared. The map and the
    // data file must then be the same, and a temporary file left behind would show as an extra
    // name.
    for (char letter = 'A'; letter <= 'Z'; ++letter) expected.erase(std::string(1, letter) + ".IDX");
    for (char letter = 'A'; letter <= 'Z'; ++letter) after.erase(std::string(1, letter) + ".IDX");
    EXPECT_EQ(after, expected);
    const NvdbRun checked = db.check();
    // Whatever was wrong with the index, the same contents must come back. With D.IDX damaged to
    // 3, 2, -1, for example, reindex drops the -1 and adds record 3, which the map still holds,
    // after 2.
    if (d.reindexMends) {
      EXPECT_EQ(checked.status, 0) << checked.out;
      EXPECT_EQ(checked.out, "3 records, 0 damages, 0 notes\n");
      EXPECT_EQ(FileBytes(db.file("D.IDX")), Words({3, 2, 3}));
      EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({2, 4}));
    } else {
      EXPECT_EQ(checked.status, 1);  // damage to the map or the data file is not an index's to mend
    }
  }
}

TEST(NvdbCheck, AnAddCutShortIsDamageUntilItsNumberIsDeleted) {
  SmallDataBase db;
  // Killed between an add's map writes and its data write: record 9 mapped to
  // slot 5, which the data file does not hold yet.
  SetWord(db.file("RECORD.IDX"), 1, 5);
  SetWord(db.file("RECORD.IDX"), 9, 5);
  NvdbRun run = db.check();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, WithDir("damage: $/RECORD.IDX: slot counter 5 is above the 4 slots $/AIRPORT.DAT holds\n"
                             "damage: record 9: map entry 5 is past the end of $/AIRPORT.DAT (4 slots): nvdb delete "
                             "airport $/ 9 takes the number out\n"
                             "3 records, 2 damages, 0 notes\n",
                             db.dir));
  // The next add (ASPEN, number 6) takes slot 6 and leaves slot 5 zeros.
  SetWord(db.file("RECORD.IDX"), 1, 6);
  SetWord(db.file("RECORD.IDX"), 6, 6);
  // Slot 6 starts at byte 5 * 267, beyond the old end after 4 slots, so the skipped slot 5 reads
  // as zeros. The counter and the file now agree on 6 slots; the damage line about the counter
  // goes away, and the entry of record 9 gets a different one.
  WriteBytes(db.file("AIRPORT.DAT"), FileBytes(db.file("AIRPORT.DAT")) + std::string(267, '\0') + Slot("ASPEN"));
  WriteBytes(db.file("A.IDX"), Words({2, 6}));
  run = db.check();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, WithDir("damage: record 9: map entry 5 reaches a slot of zeros in $/AIRPORT.DAT, no record: "
                             "nvdb delete airport $/ 9 takes the number out\n"
                             "4 records, 1 damage, 0 notes\n",
                             db.dir));
  // Export leaves the slot out and says so.
  run = Nvdb({"export", "airport", db.dir});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "nvdb: record 9: its slot 5 holds zeros only in " + db.dir + "/AIRPORT.DAT; not exported\n");
  EXPECT_FALSE(Has(run.out, "\r\n9,"));
  EXPECT_TRUE(Has(run.out, "\r\n6,ASPEN,"));
  run = Nvdb({"export", "airport", db.dir, "--json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(Has(run.out, "\"RecordNumber\": 9,"));
  // Reindex cannot mend it; deleting the number does.
  EXPECT_EQ(Nvdb({"reindex", "airport", db.dir}).status, 0);
  // Reindex found nothing to refuse, but it writes letter indexes only, so the map entry of record
  // 9 is as damaged as before.
  EXPECT_EQ(db.check().status, 1);
  run = Nvdb({"delete", "airport", db.dir, "9"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "nvdb: record 9 deleted: map entry 5 set to 0; in no letter index\n");
  // Slot 5 still holds zeros, but no map entry reaches it any more, and such a slot is not counted
  // as damage.
  EXPECT_EQ(db.check().out, "4 records, 0 damages, 0 notes\n");
  run = Nvdb({"delete", "airport", db.dir, "9"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "nvdb: record 9: no such record (no map entry, in no letter index)\n");
}

TEST(NvdbDelete, TakesTheNumberOutOfTheMapAndEveryLetterIndex) {
  SmallDataBase db;
  SetWord(db.file("K.IDX"), 1, 3);
  SetWord(db.file("K.IDX"), 3, 2);  // 2 also under K
  NvdbRun run = Nvdb({"delete", "airport", db.dir, "2"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, WithDir("nvdb: record 2 deleted: map entry 2 set to 0; taken out of $/D.IDX, $/K.IDX\n", db.dir));
  EXPECT_EQ(FileBytes(db.file("RECORD.IDX")), MapBytes(4, {{3, 3}, {4, 4}}));
  // D.IDX was 3, 2, 3. The end position drops to 2 and the last entry, 3, is copied over the
  // deleted 2. The old third word stays in the file but lies past the end position, so it no
  // longer counts.
  EXPECT_EQ(FileBytes(db.file("D.IDX")), Words({2, 3, 3})) << "the last entry moved into the gap";
  // Record 2 was the last entry here, so lowering the end position from 3 to 2 is enough to drop
  // it.
  EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({2, 4, 2}));
  EXPECT_EQ(FileBytes(db.file("AIRPORT.DAT")).substr(267, 267), Slot("DENVER")) << "the data stay";
  // Slot 2 still holds DENVER with no map entry reaching it. That is no damage here, because no
  // letter index lists a number the map lacks, which sets a finished delete apart from one cut
  // short.
  EXPECT_EQ(db.check().out, "2 records, 0 damages, 0 notes\n");

  // A number just outside either limit, a trailing letter, an empty argument and control bytes.
  // The message shows the control bytes in hex instead of sending them on to the terminal.
  const std::pair<const char*, const char*> bad[] = {
      {"1", "\"1\""}, {"10000", "\"10000\""}, {"12a", "\"12a\""}, {"", "\"\""}, {"\x1b]2;x\a", "\"\\x1b]2;x\\x07\""}};
  for (const auto& [typed, shown] : bad) {
    run = Nvdb({"delete", "airport", db.dir, typed});
    EXPECT_EQ(run.status, 2) << typed;
    EXPECT_EQ(run.err, "nvdb: " + std::string(shown) +
                           " is no record number from 2 to 9999\nusage: nvdb delete airport|aircraft DIR NUMBER\n");
  }
}

TEST(NvdbCheck, ADeleteCutShortIsDamageThatNamesTheSlotAndTheNumber) {
  SmallDataBase db;
  SetWord(db.file("RECORD.IDX"), 4, 0);  // the map written, K.IDX not yet
  const NvdbRun run = db.check();
  EXPECT_EQ(run.status, 1);
  // Two signs come together: slot 4 holds a record that no map entry reaches, and K.IDX lists
  // number 4, which has no map entry. The report names both and leaves two explanations open,
  // since lost map entries would look the same.
  EXPECT_EQ(run.out, WithDir("damage: $/AIRPORT.DAT slots 4 \"KENNEDY\" hold records no map entry reaches, while "
                             "letter indexes list numbers that have no map entry: 4 ($/K.IDX position 2); the record "
                             "map has lost entries, or a delete was cut short\n"
                             "2 records, 1 damage, 0 notes\n",
                             db.dir));
  // Either finishes the delete: reindex from the map, or the delete itself.
  const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
  // Reindex does not refuse here, as it does with an emptied map: the counter still equals the 4
  // slots in the file.
  EXPECT_EQ(reindexed.status, 0);
  EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({1}));
  EXPECT_EQ(db.check().out, "2 records, 0 damages, 0 notes\n");
  WriteBytes(db.file("K.IDX"), Words({2, 4}));
  EXPECT_EQ(Nvdb({"delete", "airport", db.dir, "4"}).out,
            WithDir("nvdb: record 4 deleted: it had no map entry; taken out of $/K.IDX\n", db.dir));
  EXPECT_EQ(db.check().out, "2 records, 0 damages, 0 notes\n");
}

TEST(NvdbCheck, StatesTheProgramsLeaveAreNotes) {
  SmallDataBase db;
  // Record 5 in slot 5, whose name begins with a digit: filed under 1.IDX.
  SetWord(db.file("RECORD.IDX"), 1, 5);
  SetWord(db.file("RECORD.IDX"), 5, 5);
  WriteBytes(db.file("AIRPORT.DAT"), FileBytes(db.file("AIRPORT.DAT")) + Slot("1ST FIELD"));
  WriteBytes(db.file("1.IDX"), Words({2, 5}));
  db.rename(2, "EAGLE");                  // renamed: stays under D
  // K.IDX lists 4 and 77, with end position 3. Map entries reach all data slots from 2 to 5 here,
  // so no record has been lost and 77 earns a note; in the delete cut short, slot 4 stood
  // unreached.
  WriteBytes(db.file("K.IDX"), Words({3, 4, 77}));  // 77 has no record: a delete left its entry
  WriteBytes(db.file("Y.IDX"), "");       // the programs take both as empty indexes
  fs::remove(db.file("Z.IDX"));
  const NvdbRun run = db.check();
  // Notes leave the status at 0; a single damage would make it 1.
  EXPECT_EQ(run.status, 0);
  const std::string d = db.dir;
  EXPECT_EQ(run.out,
            "note: " + d + "/Y.IDX is empty: it counts as an empty index\n"
            "note: " + d + "/Z.IDX is missing: it counts as an empty index\n"
            "note: " + d + "/K.IDX position 3 lists record 77, which has been deleted\n"
            "note: record 2 \"EAGLE\" is filed under D, the initial it had when it was added; the name search does not "
            "find it under E\n"
            "note: record 5 \"1ST FIELD\": the name begins with no letter A to Z, so no listing or name search shows it\n"
            "4 records, 0 damages, 5 notes\n");
  EXPECT_FALSE(fs::exists(db.file("Z.IDX"))) << "check creates nothing";

  const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
  EXPECT_EQ(reindexed.status, 0);
  // Reindex goes by the names as they are now: EAGLE moves from D to E, 77 drops out of K, and the
  // empty Y and the missing Z are written as indexes with no entries. The other letters already
  // fit and are not rewritten.
  EXPECT_EQ(reindexed.out, d + "/D.IDX: 1 entry\n" + d + "/E.IDX: 1 entry\n" + d + "/K.IDX: 1 entry\n" + d +
                               "/Y.IDX: 0 entries\n" + d +
                               "/Z.IDX: 0 entries\nnvdb: 5 letter indexes rewritten, 4 records indexed\n");
  EXPECT_EQ(FileBytes(db.file("Z.IDX")), Words({1}));
  EXPECT_EQ(FileBytes(db.file("D.IDX")), Words({2, 3}));
  EXPECT_EQ(FileBytes(db.file("E.IDX")), Words({2, 2}));
  EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({2, 4}));
  EXPECT_EQ(FileBytes(db.file("1.IDX")), Words({2, 5}));  // not a letter index: left as it is
  // The note on record 5 stays: its name has no letter index to be filed in, so reindex cannot
  // clear it.
  EXPECT_EQ(Nvdb({"check", "airport", db.dir}).out,
            "note: record 5 \"1ST FIELD\": the name begins with no letter A to Z, so no listing or name search shows it\n"
            "4 records, 0 damages, 1 note\n");
  for (const auto& [name, bytes] : DirectoryFiles(db.scratch.path())) EXPECT_FALSE(Has(name, ".NEW")) << name;
}

TEST(NvdbReindex, RemovesWhatAnInterruptedRunLeftAndNeverWritesThroughALink) {
  SmallDataBase db;
  ScratchDir outside;
  WriteBytes(outside.path() / "victim", "keep me");
  // What a killed reindex leaves, and a link planted under the name reindex writes K's new index as.
  WriteBytes(db.file("D.IDX.NEW"), Words({2, 3}));
  // If reindex opened this name for writing and followed the link, the text in victim, outside the
  // data base, would be overwritten. The small letters also show that leftovers are recognised
  // whatever their case.
  fs::create_symlink(outside.path() / "victim", db.file("k.idx.new"));
  WriteBytes(db.file("D\x0EIDX\x0ENEW"), "no index's");  // its control bytes are no dots
  // With the end position at 1, K.IDX lists nothing and record 4 is in no index. Reindex therefore
  // has to write a new K.IDX and needs the very name the link occupies.
  SetWord(db.file("K.IDX"), 1, 1);  // K.IDX to rebuild
  const auto before = DirectoryFiles(db.scratch.path());
  NvdbRun run = db.check();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.out, "note: " + db.dir + "/D.IDX.NEW is left from a reindex that did not finish: nvdb reindex "
                                               "removes it\n"));
  EXPECT_TRUE(Has(run.out, "note: " + db.dir + "/k.idx.new is left from a reindex that did not finish: nvdb reindex "
                                               "removes it\n"));
  EXPECT_EQ(DirectoryFiles(db.scratch.path()), before);

  run = Nvdb({"reindex", "airport", db.dir});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, db.dir + "/D.IDX.NEW: removed, left from a reindex that did not finish\n")) << run.out;
  EXPECT_TRUE(Has(run.out, db.dir + "/K.IDX: 1 entry\n")) << run.out;
  EXPECT_EQ(FileBytes(outside.path() / "victim"), "keep me");
  EXPECT_FALSE(fs::is_symlink(db.file("K.IDX")));
  EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({2, 4}));
  for (const auto& [name, bytes] : DirectoryFiles(db.scratch.path())) EXPECT_FALSE(Has(name, ".NEW")) << name;
  EXPECT_EQ(FileBytes(db.file("D\x0EIDX\x0ENEW")), "no index's");
  EXPECT_EQ(db.check().out, "3 records, 0 damages, 0 notes\n");
}

TEST(NvdbFiles, AFifoOrDirectoryInAFilesPlaceIsRefusedWithoutWaiting) {
  // Each command against each stand-in: a refusal (2), nothing written.
  struct Case {
    const char* command;
    const char* file;
    bool fifo;
    // 0 for the export with a FIFO as K.IDX: the records come from the map and the data file, so a
    // letter index in a bad state does not stop it.
    int status;
  } cases[] = {{"reindex", "K.IDX", true, 2},     {"import", "K.IDX", true, 2},   {"import", "K.IDX", false, 2},
               {"delete", "K.IDX", true, 2},      {"export", "K.IDX", true, 0},   {"export", "AIRPORT.DAT", true, 2},
               {"export", "RECORD.IDX", false, 2}, {"import", "AIRPORT.DAT", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " with " + (c.fifo ? "a FIFO" : "a directory") + " as " + c.file);
    const HangGuard guard;
    SmallDataBase db;
    if (c.fifo) db.fifoAs(c.file);
    else db.directoryAs(c.file);
    const auto before = DirectoryFiles(db.scratch.path());
    std::vector<std::string> args{c.command, "airport", db.dir};
    if (std::string(c.command) == "import") args.push_back("-");
    if (std::string(c.command) == "delete") args.push_back("4");
    // The text is the CSV that import reads for "-". Keene would add a record under K, so an
    // import that was not refused would change the directory.
    const NvdbRun run = Nvdb(args, "AirportName\nKeene\n");
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 2) {
      EXPECT_EQ(run.err, "nvdb: " + db.dir + "/" + c.file + " is " + (c.fifo ? "a FIFO" : "a directory") +
                             ", not a file: nothing done\n");
      EXPECT_EQ(DirectoryFiles(db.scratch.path()), before);
    }
  }
}

TEST(NvdbReindex, KeepsTheOrderOfEntriesThatStayAndAddsNewOnesInTheOrderTheyWereAdded) {
  ScratchDir scratch;
  const std::string dir = scratch.path().string();
  // Numbers 9, 3, 7, 8, 5 added in that order: slots 2 to 6.
  WriteBytes(scratch.path() / "RECORD.IDX", MapBytes(6, {{9, 2}, {3, 3}, {7, 4}, {8, 5}, {5, 6}}));
  // Albany (8, slot 5) and Aspen (5, slot 6) since renamed to BOZEMAN and BILLINGS.
  WriteBytes(scratch.path() / "AIRPORT.DAT", std::string(267, ' ') + Slot("BOISE") + Slot("BANGOR") + Slot("BUTTE") +
                                                 Slot("BOZEMAN") + Slot("BILLINGS"));
  for (char letter = 'A'; letter <= 'Z'; ++letter) WriteBytes(scratch.path() / (std::string(1, letter) + ".IDX"), Words({1}));
  WriteBytes(scratch.path() / "A.IDX", Words({3, 8, 5}));
  // B.IDX as an earlier delete left it: 7 moved to the front.
  WriteBytes(scratch.path() / "B.IDX", Words({4, 7, 9, 3}));
  // The slots show the order in which records were added, the numbers do not. By number, 5 would
  // come before 8, but 8 lies in slot 5 and 5 in slot 6, so 8 is filed first.
  ASSERT_EQ(Nvdb({"reindex", "airport", dir}).status, 0);
  // Kept: 7, 9, 3; then the renamed ones in the order they were added: 8 (slot 5), 5 (slot 6).
  EXPECT_EQ(FileBytes(scratch.path() / "B.IDX"), Words({6, 7, 9, 3, 8, 5}));
  EXPECT_EQ(FileBytes(scratch.path() / "A.IDX"), Words({1}));
  // A second run finds nothing to change and writes nothing.
  const NvdbRun again = Nvdb({"reindex", "airport", dir});
  EXPECT_EQ(again.out, "nvdb: 0 letter indexes rewritten, 5 records indexed\n");
  // An index as a delete leaves it, its end position lowered over the old last
  // entry, already holds the right entries: it stays as it is.
  WriteBytes(scratch.path() / "A.IDX", Words({1, 8}));
  EXPECT_EQ(Nvdb({"reindex", "airport", dir}).out, "nvdb: 0 letter indexes rewritten, 5 records indexed\n");
  EXPECT_EQ(FileBytes(scratch.path() / "A.IDX"), Words({1, 8}));
}

}  // namespace
}  // namespace nvk::nvdb

namespace nvk::nvdb {
namespace {

// Seeded random damage to a small data base: check and export never fail
// otherwise than with status 1, and after reindex check finds no fault left
// in a letter index.
TEST(NvdbCheck, RandomDamageIsReportedAndReindexLeavesNoIndexFault) {
  SmallDataBase db;
  // Dayton, Keene and Aspen as records 5 to 7 in slots 5 to 7.
  WriteBytes(db.file("RECORD.IDX"), MapBytes(7, {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
  WriteBytes(db.file("AIRPORT.DAT"), FileBytes(db.file("AIRPORT.DAT")) + Slot("DAYTON") + Slot("KEENE") + Slot("ASPEN"));
  WriteBytes(db.file("D.IDX"), Words({4, 2, 3, 5}));
  WriteBytes(db.file("K.IDX"), Words({3, 4, 6}));
  WriteBytes(db.file("A.IDX"), Words({2, 7}));
  WriteBytes(db.file("RECORD.IDX"), FileBytes(db.file("RECORD.IDX")).substr(0, 24));  // a short map keeps it quick
  const std::vector<std::string> targets{"RECORD.IDX", "AIRPORT.DAT", "A.IDX", "D.IDX", "K.IDX"};
  std::map<std::string, std::string> pristine;
  for (const std::string& t : targets) pristine[t] = FileBytes(db.file(t));
  ASSERT_EQ(db.check().status, 0);

  // A fixed seed gives the same damage on every run, so the round named in a failure can be
  // reached again.
  uint32_t seed = 20261222;
  const auto next = [&](uint32_t bound) {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits are
    // dropped because in a generator of this kind they repeat after few steps. The bound must not
    // be 0.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  // Pieces of the messages about letter index faults. The first would also match a report on
  // RECORD.IDX positions above 9999, but the map starts at 12 words and one fault adds at most 2
  // bytes, so it does not get that long.
  const char* indexFaults[] = {".IDX position", "end position", " is listed ", "is in no letter index"};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // The five target files are put back before new damage. Another letter index that reindex
    // rewrote in an earlier round stays as it is, so a round can depend on those before it, and
    // replaying one means starting from round 0.
    for (const auto& [name, bytes] : pristine) WriteBytes(db.file(name), bytes);
    // One to three faults. The same file can be hit more than once: its bytes are read back from
    // the disk for a new fault, so later damage adds to earlier damage.
    for (uint32_t k = 0, faults = 1 + next(3); k < faults; ++k) {
      const std::string& target = targets[next(static_cast<uint32_t>(targets.size()))];
      std::string bytes = FileBytes(db.file(target));
      if (next(4) == 0) {
        // The new size runs from 0 to two bytes over the old one. A map of 24 bytes can end up
        // with 0 to 26, odd lengths included, which cut an entry in half.
        bytes.resize(next(static_cast<uint32_t>(bytes.size()) + 3));  // cut (or grown by zeros)
      } else if (!bytes.empty()) {
        // Position files: mostly the end position and the first entries; data: the name bytes.
        const size_t span = target == "AIRPORT.DAT" ? bytes.size() : std::min<size_t>(bytes.size(), 12);
        // In a position file the first 12 bytes are positions 1 to 6. An empty file does not come
        // here, since a bound of 0 would divide by zero.
        bytes[next(static_cast<uint32_t>(span))] = static_cast<char>(next(256));
      }
      WriteBytes(db.file(target), bytes);
    }
    const NvdbRun found = db.check();
    // 0 is possible as well as 1, because the random byte can equal the one it replaces.
    ASSERT_TRUE(found.status == 0 || found.status == 1) << found.err;
    const NvdbRun exported = Nvdb({"export", "airport", db.dir});
    ASSERT_TRUE(exported.status == 0 || exported.status == 1) << exported.err;
    const auto damaged = DirectoryFiles(db.scratch.path());
    const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
    ASSERT_TRUE(reindexed.status == 0 || reindexed.status == 2) << reindexed.err;
    if (reindexed.status == 2) {
      // Refused, for a map that lost records: nothing written.
      ASSERT_TRUE(Has(reindexed.err, "nothing written")) << reindexed.err;
      ASSERT_EQ(DirectoryFiles(db.scratch.path()), damaged);
      continue;
    }
    const NvdbRun after = db.check();
    ASSERT_TRUE(after.status == 0 || after.status == 1) << after.err;
    std::istringstream lines(after.out);
    for (std::string line; std::getline(lines, line);) {
      // Notes pass, because reindex can leave some, such as those on names that begin with no
      // letter.
      if (line.rfind("damage: ", 0) != 0) continue;
      bool indexFault = Has(line, "entry is cut") && !Has(line, "RECORD.IDX");
      for (const char* fault : indexFaults) indexFault = indexFault || Has(line, fault);
      EXPECT_FALSE(indexFault) << line << "\nbefore reindex:\n" << found.out;
    }
  }
}

}  // namespace
}  // namespace nvk::nvdb
