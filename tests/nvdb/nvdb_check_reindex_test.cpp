// nvdb export, check and reindex: the demo data's round trip, damage found
// and mended, the states the programs leave by design.
#include <gtest/gtest.h>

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
  run = Nvdb({"export", "airport", dir});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "nvdb: record 9: its slot 40 is not in " + dir + "/AIRPORT.DAT; not exported\n");
  EXPECT_TRUE(Has(run.out, "\r\n2,\"SAY \"\"HI\"\" \\ FIELD\","));

  ASSERT_EQ(Nvdb({"init", "airport", dir, "--force"}).status, 0);
  EXPECT_EQ(Nvdb({"export", "airport", dir, "--json"}).out, "[]\n");
}

// A small airport data base: D.IDX lists 2 (DENVER) and 3 (DALLAS), K.IDX 4 (KENNEDY).
struct SmallDataBase {
  ScratchDir scratch;
  std::string dir = scratch.path().string();
  SmallDataBase() {
    EXPECT_EQ(Nvdb({"init", "airport", dir}).status, 0);
    EXPECT_EQ(Nvdb({"import", "airport", dir, "-"}, "AirportName\nDenver\nDallas\nKennedy\n").status, 0);
  }
  fs::path file(const std::string& name) const { return scratch.path() / name; }
  NvdbRun check() const { return Nvdb({"check", "airport", dir}); }
  void rename(int slot, const std::string& name) const {
    DosFiles dos;
    FieldTexts f;
    f[1] = name;
    DataBaseFiles(dos, AirportRecord, dir + "/").rewrite(static_cast<int16_t>(slot), f);
  }
};

TEST(NvdbCheck, ACleanDataBaseIsClean) {
  SmallDataBase db;
  const NvdbRun run = db.check();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 records, 0 damages, 0 notes\n");

  ScratchDir scratch;
  ASSERT_EQ(Nvdb({"init", "airport", scratch.path().string()}).status, 0);
  ASSERT_EQ(Nvdb({"import", "airport", scratch.path().string(), DemoDir + "airports.csv"}).status, 0);
  const NvdbRun demo = Nvdb({"check", "airport", scratch.path().string()});
  EXPECT_EQ(demo.status, 0);
  EXPECT_EQ(demo.out, "335 records, 0 damages, 0 notes\n");
}

struct Damage {
  const char* what;
  std::function<void(const SmallDataBase&)> apply;
  const char* report;  // a line check writes
  bool reindexMends;   // a letter index fault: reindex leaves a clean data base
};

const Damage kDamage[] = {
    {"a map entry past the end of the data file",
     [](const SmallDataBase& db) {
       SetWord(db.file("RECORD.IDX"), 1, 50);
       SetWord(db.file("RECORD.IDX"), 9, 40);
     },
     "damage: record 9: map entry 40 is past the end of $/AIRPORT.DAT (4 slots)", false},
    {"a negative map entry", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 9, -5); },
     "damage: record 9: map entry -5 is no data slot (slots start at 2)", false},
    {"a map entry above the slot counter", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 1, 3); },
     "damage: record 4: map entry 4 is above the slot counter 3", false},
    {"a map position above 9999", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 10001, 2); },
     "damage: $/RECORD.IDX position 10001 holds 2: no record number is above 9999", false},
    {"two numbers sharing a slot", [](const SmallDataBase& db) { SetWord(db.file("RECORD.IDX"), 9, 3); },
     "damage: records 3, 9 share data slot 3", false},
    {"a map cut in an entry",
     [](const SmallDataBase& db) { WriteBytes(db.file("RECORD.IDX"), FileBytes(db.file("RECORD.IDX")) + "x"); },
     "damage: $/RECORD.IDX is 19999 bytes long: its last entry is cut", false},
    {"a data file cut in a slot",
     [](const SmallDataBase& db) { WriteBytes(db.file("AIRPORT.DAT"), FileBytes(db.file("AIRPORT.DAT")) + "xyz"); },
     "damage: $/AIRPORT.DAT is 1071 bytes long, no whole number of 267-byte slots", false},
    {"an index entry above 9999", [](const SmallDataBase& db) { SetWord(db.file("D.IDX"), 1, 4); SetWord(db.file("D.IDX"), 4, 12000); },
     "damage: $/D.IDX position 4 holds 12000, no record number from 2 to 9999", true},
    {"an index entry below 2", [](const SmallDataBase& db) { SetWord(db.file("D.IDX"), 3, -1); },
     "damage: $/D.IDX position 3 holds -1, no record number from 2 to 9999", true},
    {"an end position beyond the file", [](const SmallDataBase& db) { SetWord(db.file("K.IDX"), 1, 32767); },
     "damage: $/K.IDX: end position 32767 is beyond the file's 2 positions", true},
    {"an end position of -5", [](const SmallDataBase& db) { SetWord(db.file("K.IDX"), 1, -5); },
     "damage: $/K.IDX: end position -5 is below 1", true},
    {"a record listed twice",
     [](const SmallDataBase& db) {
       SetWord(db.file("K.IDX"), 1, 3);
       SetWord(db.file("K.IDX"), 3, 2);
     },
     "damage: record 2 is listed 2 times: $/D.IDX position 2, $/K.IDX position 3", true},
    {"a record in no index", [](const SmallDataBase& db) { SetWord(db.file("D.IDX"), 1, 2); },
     "damage: record 3 \"DALLAS\" is in no letter index", true},
};

// The report with the data base directory in place of each "$".
std::string WithDir(std::string text, const std::string& dir) {
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + dir.size()))
    text.replace(at, 1, dir);
  return text;
}

TEST(NvdbCheck, DamageIsFoundAndReindexMendsTheIndexes) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.what);
    SmallDataBase db;
    d.apply(db);
    const auto damaged = DirectoryFiles(db.scratch.path());
    const NvdbRun found = db.check();
    EXPECT_EQ(DirectoryFiles(db.scratch.path()), damaged) << "check reads only";
    EXPECT_EQ(found.status, 1);
    EXPECT_TRUE(Has(found.out, WithDir(d.report, db.dir) + "\n")) << found.out;

    const auto mapBefore = FileBytes(db.file("RECORD.IDX"));
    const auto dataBefore = FileBytes(db.file("AIRPORT.DAT"));
    const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
    EXPECT_EQ(reindexed.status, 0) << reindexed.err;
    EXPECT_EQ(FileBytes(db.file("RECORD.IDX")), mapBefore);  // reindex writes only letter indexes
    EXPECT_EQ(FileBytes(db.file("AIRPORT.DAT")), dataBefore);
    const NvdbRun after = db.check();
    if (d.reindexMends) {
      EXPECT_EQ(after.status, 0) << after.out;
      EXPECT_EQ(after.out, "3 records, 0 damages, 0 notes\n");
      EXPECT_EQ(FileBytes(db.file("D.IDX")), Words({3, 2, 3}));
      EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({2, 4}));
    } else {
      EXPECT_EQ(after.status, 1);  // damage to the map or the data file is not an index's to mend
    }
  }
}

TEST(NvdbCheck, StatesTheProgramsLeaveAreNotes) {
  SmallDataBase db;
  ASSERT_EQ(Nvdb({"import", "airport", db.dir, "-"}, "AirportName\n1st Field\n").status, 0);  // record 5, 1.IDX
  db.rename(2, "EAGLE");                          // renamed: stays under D
  SetWord(db.file("RECORD.IDX"), 4, 0);           // deleted; its K.IDX entry left, as an interrupted delete leaves it
  WriteBytes(db.file("Y.IDX"), "");               // the programs take both as empty indexes
  fs::remove(db.file("Z.IDX"));
  const NvdbRun run = db.check();
  EXPECT_EQ(run.status, 0);
  const std::string d = db.dir;
  EXPECT_EQ(run.out,
            "note: " + d + "/K.IDX position 2 lists record 4, which has been deleted\n"
            "note: " + d + "/Y.IDX is empty: it counts as an empty index\n"
            "note: " + d + "/Z.IDX is missing: it counts as an empty index\n"
            "note: record 2 \"EAGLE\" is filed under D, the initial it had when it was added; the name search does not "
            "find it under E\n"
            "note: record 5 \"1ST FIELD\": the name begins with no letter A to Z, so no listing or name search shows it\n"
            "3 records, 0 damages, 5 notes\n");
  EXPECT_FALSE(fs::exists(db.file("Z.IDX"))) << "check creates nothing";

  const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
  EXPECT_EQ(reindexed.status, 0);
  EXPECT_EQ(reindexed.out, d + "/D.IDX: 1 entry\n" + d + "/E.IDX: 1 entry\n" + d + "/K.IDX: 0 entries\n" + d +
                               "/Y.IDX: 0 entries\n" + d +
                               "/Z.IDX: 0 entries\nnvdb: 5 letter indexes rewritten, 3 records indexed\n");
  EXPECT_EQ(FileBytes(db.file("Z.IDX")), Words({1}));
  EXPECT_EQ(FileBytes(db.file("D.IDX")), Words({2, 3}));
  EXPECT_EQ(FileBytes(db.file("E.IDX")), Words({2, 2}));
  EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({1}));
  EXPECT_EQ(FileBytes(db.file("1.IDX")), Words({2, 5}));  // not a letter index: left as it is
  EXPECT_EQ(Nvdb({"check", "airport", db.dir}).out,
            "note: record 5 \"1ST FIELD\": the name begins with no letter A to Z, so no listing or name search shows it\n"
            "3 records, 0 damages, 1 note\n");
  for (const auto& [name, bytes] : DirectoryFiles(db.scratch.path())) EXPECT_FALSE(Has(name, ".NEW")) << name;
}

TEST(NvdbReindex, KeepsTheOrderOfEntriesThatStayAndAddsNewOnesInTheOrderTheyWereAdded) {
  ScratchDir scratch;
  const std::string dir = scratch.path().string();
  ASSERT_EQ(Nvdb({"init", "airport", dir}).status, 0);
  ASSERT_EQ(Nvdb({"import", "airport", dir, "-"},
                 "RecordNumber,AirportName\n9,Boise\n3,Bangor\n7,Butte\n8,Albany\n5,Aspen\n")
                .status,
            0);
  // B.IDX as an earlier delete left it: 7 moved to the front.
  WriteBytes(scratch.path() / "B.IDX", Words({4, 7, 9, 3}));
  DosFiles dos;
  FieldTexts f;
  f[1] = "BILLINGS";
  DataBaseFiles(dos, AirportRecord, dir + "/").rewrite(6, f);  // Aspen, number 5 in slot 6, renamed
  f[1] = "BOZEMAN";
  DataBaseFiles(dos, AirportRecord, dir + "/").rewrite(5, f);  // Albany, number 8 in slot 5, renamed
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
  ASSERT_EQ(Nvdb({"import", "airport", db.dir, "-"}, "AirportName\nDayton\nKeene\nAspen\n").status, 0);
  WriteBytes(db.file("RECORD.IDX"), FileBytes(db.file("RECORD.IDX")).substr(0, 24));  // a short map keeps it quick
  const std::vector<std::string> targets{"RECORD.IDX", "AIRPORT.DAT", "A.IDX", "D.IDX", "K.IDX"};
  std::map<std::string, std::string> pristine;
  for (const std::string& t : targets) pristine[t] = FileBytes(db.file(t));
  ASSERT_EQ(db.check().status, 0);

  uint32_t seed = 20261222;
  const auto next = [&](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  const char* indexFaults[] = {".IDX position", "end position", " is listed ", "is in no letter index"};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (const auto& [name, bytes] : pristine) WriteBytes(db.file(name), bytes);
    for (uint32_t k = 0, faults = 1 + next(3); k < faults; ++k) {
      const std::string& target = targets[next(static_cast<uint32_t>(targets.size()))];
      std::string bytes = FileBytes(db.file(target));
      if (next(4) == 0) {
        bytes.resize(next(static_cast<uint32_t>(bytes.size()) + 3));  // cut (or grown by zeros)
      } else if (!bytes.empty()) {
        // Position files: mostly the end position and the first entries; data: the name bytes.
        const size_t span = target == "AIRPORT.DAT" ? bytes.size() : std::min<size_t>(bytes.size(), 12);
        bytes[next(static_cast<uint32_t>(span))] = static_cast<char>(next(256));
      }
      WriteBytes(db.file(target), bytes);
    }
    const NvdbRun found = db.check();
    ASSERT_TRUE(found.status == 0 || found.status == 1) << found.err;
    const NvdbRun exported = Nvdb({"export", "airport", db.dir});
    ASSERT_TRUE(exported.status == 0 || exported.status == 1) << exported.err;
    const NvdbRun reindexed = Nvdb({"reindex", "airport", db.dir});
    ASSERT_EQ(reindexed.status, 0) << reindexed.err;
    const NvdbRun after = db.check();
    ASSERT_TRUE(after.status == 0 || after.status == 1) << after.err;
    std::istringstream lines(after.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("damage: ", 0) != 0) continue;
      bool indexFault = Has(line, "entry is cut") && !Has(line, "RECORD.IDX");
      for (const char* fault : indexFaults) indexFault = indexFault || Has(line, fault);
      EXPECT_FALSE(indexFault) << line << "\nbefore reindex:\n" << found.out;
    }
  }
}

}  // namespace
}  // namespace nvk::nvdb
