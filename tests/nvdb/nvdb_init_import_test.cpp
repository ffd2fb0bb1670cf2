// nvdb init and import: the files they write, byte for byte, and the rows import refuses.
#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "screen/platform/dos_files.h"
#include "store/aircraft_record.h"
#include "store/data_base_files.h"
#include "tests/nvdb/nvdb_run.h"
#include "tests/store/store_files.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_dir.h"

namespace nvk::nvdb {
namespace {

namespace fs = std::filesystem;

TEST(NvdbInit, AircraftDataBaseIsWhatANewDataBaseHoldsByteForByte) {
  ScratchDir scratch;
  const fs::path dir = scratch.path() / "fleet";  // made by init
  const NvdbRun run = Nvdb({"init", "aircraft", dir.string()});
  ASSERT_EQ(run.status, 0) << run.err;

  std::map<std::string, std::string> expected;
  expected["RECORD.IDX"] = MapBytes(2, {{2, 2}});
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    expected[std::string(1, letter) + ".IDX"] = letter == 'S' ? Words({2, 2}) : Words({1});
  expected["AIRCRAFT.DAT"] = std::string(236, ' ') + InstallSlotBytes();
  EXPECT_EQ(DirectoryFiles(dir), expected);

  // The same bytes as FORMAT NEW DATA BASE writes in the aircraft program, over an older data base there.
  ProgramRun format;
  format.writeParm();
  fs::create_directories(format.dir.path() / "fleet");
  ASSERT_EQ(Nvdb({"import", "aircraft", dir.string(), "-"}, "AircraftName\nMooney M20J\n").status, 0);
  fs::copy(dir, format.dir.path() / "fleet", fs::copy_options::overwrite_existing);
  format.pc.type("6");  // FORMAT NEW DATA BASE
  format.pc.typeText("fleet\r");
  format.pc.type({"Y", "Y"});  // install there, overwrite
  format.pc.type("7");  // EXIT TO DOS
  ASSERT_EQ(format.run(AircraftProgram()), 0);
  ASSERT_EQ(Nvdb({"init", "aircraft", dir.string(), "--force"}).status, 0);
  EXPECT_EQ(DirectoryFiles(dir), DirectoryFiles(format.dir.path() / "fleet"));
  EXPECT_EQ(DirectoryFiles(dir), expected);
}

TEST(NvdbInit, AirportDataBaseAndAnEmptyAircraftOneHaveTheLayoutAndNoRecord) {
  const struct Case {
    std::vector<std::string> args;
    const char* dataFile;
  } cases[] = {{{"init", "airport"}, "AIRPORT.DAT"}, {{"init", "aircraft", "--empty"}, "AIRCRAFT.DAT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataFile);
    ScratchDir scratch;
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 2, scratch.path().string());
    const NvdbRun run = Nvdb(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, std::string> expected{{"RECORD.IDX", MapBytes(1, {})}, {c.dataFile, ""}};
    for (char letter = 'A'; letter <= 'Z'; ++letter) expected[std::string(1, letter) + ".IDX"] = Words({1});
    EXPECT_EQ(DirectoryFiles(scratch.path()), expected);
  }
}

TEST(NvdbInit, SaysWhatItMade) {
  const struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"init", "airport"}, "nvdb: empty airport data base made in DIR\n"},
      {{"init", "aircraft"},
       "nvdb: aircraft data base made in DIR, holding the install record \"SKYHAWK N1190F\" as number 2\n"},
      {{"init", "aircraft", "--empty"}, "nvdb: empty aircraft data base made in DIR\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    ScratchDir scratch;
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 2, scratch.path().string());
    const NvdbRun run = Nvdb(args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string out = c.out;
    out.replace(out.find("DIR"), 3, scratch.path().string());
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, "");
  }
}

// The user's own files in the directory are never init's to delete, with or
// without --force, and do not stop it.
TEST(NvdbInit, LeavesEveryFileThatIsNotADataBasesOwn) {
  const std::map<std::string, std::string> others{
      {"thesis.dat", "my thesis"}, {"photos.idx", "my photos"}, {"AB.IDX", "two letters"},
      {"PARM.OVL", "kept"},        {"K.IDX.OLD", "a copy"},    {"RECORD.IDX.BAK", "a backup"},
      {"1.IDX.NEW", "no reindex writes it"}};
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "without --force");
    ScratchDir scratch;
    for (const auto& [name, bytes] : others) WriteBytes(scratch.path() / name, bytes);
    std::vector<std::string> args{"init", "airport", scratch.path().string()};
    if (force) args.push_back("--force");
    const NvdbRun run = Nvdb(args);
    EXPECT_EQ(run.status, 0) << run.err;
    const auto after = DirectoryFiles(scratch.path());
    for (const auto& [name, bytes] : others) EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", bytes) << name;
    EXPECT_EQ(after.at("RECORD.IDX"), MapBytes(1, {}));
    EXPECT_EQ(after.size(), others.size() + 28);
  }
}

// Any one of a data base's files, in any letter case, stops init without
// --force; the message names it as it is spelled there, and nothing changes.
TEST(NvdbInit, EachFileOfADataBaseStopsItUnlessForced) {
  for (const char* name : {"RECORD.IDX", "record.idx", "K.IDX", "k.idx", "1.IDX", "AIRPORT.DAT", "Aircraft.Dat"}) {
    SCOPED_TRACE(name);
    ScratchDir scratch;
    WriteBytes(scratch.path() / name, "old bytes");
    WriteBytes(scratch.path() / "thesis.dat", "mine");
    const auto before = DirectoryFiles(scratch.path());
    const std::string dir = scratch.path().string();
    const NvdbRun refused = Nvdb({"init", "airport", dir});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "nvdb: " + dir + "/" + name +
                               ": a data base file is already there; nothing written (--force replaces the data "
                               "base's files)\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(DirectoryFiles(scratch.path()), before);
  }
  // The index file of names that begin with E-acute is named by code page 437's
  // byte 144, which a terminal may take as a control: the message shows it escaped.
  ScratchDir scratch;
  WriteBytes(scratch.path() / "\x90.IDX", Words({2, 2}));
  const NvdbRun refused = Nvdb({"init", "airport", scratch.path().string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "nvdb: \"" + scratch.path().string() +
                             "/\\x90.IDX\": a data base file is already there; nothing written (--force replaces "
                             "the data base's files)\n");
}

TEST(NvdbInit, ForceReplacesOnlyADataBasesFilesAndTheHalfMadeIndexesOfAReindex) {
  ScratchDir scratch;
  const std::string dir = scratch.path().string();
  ASSERT_EQ(Nvdb({"init", "aircraft", dir}).status, 0);
  ASSERT_EQ(Nvdb({"import", "aircraft", dir, "-"}, "AircraftName\nMooney M20J\n1st Flight\n").status, 0);
  ASSERT_TRUE(fs::exists(scratch.path() / "1.IDX"));
  WriteBytes(scratch.path() / "K.IDX.NEW", Words({2, 9}));  // left by a reindex that was killed
  WriteBytes(scratch.path() / "m.idx.new", Words({2}));
  WriteBytes(scratch.path() / "OLD.DAT", "old");
  WriteBytes(scratch.path() / "PARM.OVL", "kept");
  const NvdbRun refused = Nvdb({"init", "aircraft", dir});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "nvdb: " + dir + "/RECORD.IDX: a data base file is already there (29 in all); nothing "
                                          "written (--force replaces the data base's files)\n");

  const NvdbRun forced = Nvdb({"init", "aircraft", dir, "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, "nvdb: aircraft data base made in " + dir +
                            ", holding the install record \"SKYHAWK N1190F\" as number 2; 29 files of the data base "
                            "there replaced; 2 files left by an interrupted reindex removed\n");
  const auto after = DirectoryFiles(scratch.path());
  EXPECT_EQ(after.count("1.IDX") + after.count("K.IDX.NEW") + after.count("m.idx.new"), 0u);
  EXPECT_EQ(after.at("OLD.DAT"), "old");
  EXPECT_EQ(after.at("PARM.OVL"), "kept");
  EXPECT_EQ(after.at("AIRCRAFT.DAT"), std::string(236, ' ') + InstallSlotBytes());
  EXPECT_EQ(after.at("M.IDX"), Words({1}));
  EXPECT_EQ(after.size(), 30u);
}

// A link standing at a data base file's name is replaced itself; what it
// points to, outside the directory, is never written.
TEST(NvdbInit, ForceReplacesALinkAndNeverWritesThroughIt) {
  ScratchDir scratch;
  const fs::path dir = scratch.path() / "db";
  fs::create_directories(dir);
  WriteBytes(scratch.path() / "victim", "outside data");
  fs::create_symlink(scratch.path() / "victim", dir / "RECORD.IDX");
  fs::create_symlink(scratch.path() / "victim", dir / "A.IDX.NEW");
  EXPECT_EQ(Nvdb({"init", "airport", dir.string()}).status, 2);
  ASSERT_EQ(Nvdb({"init", "airport", dir.string(), "--force"}).status, 0);
  EXPECT_EQ(FileBytes(scratch.path() / "victim"), "outside data");
  EXPECT_FALSE(fs::is_symlink(dir / "RECORD.IDX"));
  EXPECT_EQ(FileBytes(dir / "RECORD.IDX"), MapBytes(1, {}));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "A.IDX.NEW")));
}

// A directory where a data base file goes cannot be replaced by a file: init
// stops before it deletes or writes anything, --force or not.
TEST(NvdbInit, ADirectoryAtADataBaseFilesNameStopsItBeforeAnythingChanges) {
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "without --force");
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(Nvdb({"init", "airport", dir}).status, 0);
    fs::remove(scratch.path() / "K.IDX");
    fs::create_directory(scratch.path() / "K.IDX");
    WriteBytes(scratch.path() / "thesis.dat", "mine");
    const auto before = DirectoryFiles(scratch.path());
    std::vector<std::string> args{"init", "airport", dir};
    if (force) args.push_back("--force");
    const NvdbRun run = Nvdb(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "nvdb: " + dir + "/K.IDX: a directory stands where a data base file goes; init removes no "
                                        "directory\n");
    EXPECT_EQ(DirectoryFiles(scratch.path()), before);
  }
}

TEST(NvdbInit, ADirectoryThatIsAFileOrCannotBeMadeIsAnError) {
  ScratchDir scratch;
  WriteBytes(scratch.path() / "file", "x");
  const NvdbRun sub = Nvdb({"init", "airport", (scratch.path() / "file" / "sub").string()});
  EXPECT_EQ(sub.status, 2);
  EXPECT_EQ(sub.err, "nvdb: " + (scratch.path() / "file" / "sub").string() +
                         ": no such directory, and it cannot be made: a part of the path is not a directory\n");
  const NvdbRun file = Nvdb({"init", "airport", (scratch.path() / "file").string()});
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "nvdb: " + (scratch.path() / "file").string() + ": not a directory\n");
  EXPECT_EQ(FileBytes(scratch.path() / "file"), "x");
}

struct AirportDir {
  ScratchDir scratch;
  std::string dir = scratch.path().string();
  AirportDir() { EXPECT_EQ(Nvdb({"init", "airport", dir}).status, 0); }
  fs::path file(const std::string& name) const { return scratch.path() / name; }
};

TEST(NvdbImport, GoodRowsGoInAndBadRowsAreNamedByLine) {
  AirportDir db;
  const std::string csv =
      "RecordNumber,AirportName,State,Notes\r\n"       // 1
      ",Denver Intl,co,first\r\n"                       // 2: the proposal, 2
      "57,Kennedy,NY,typed\r\n"                         // 3: 57 into slot 3
      "57,Again,NY,\r\n"                                // 4: in use
      "1,Low,XX,\r\n"                                   // 5
      "10000,High,XX,\r\n"                              // 6
      "abc,Letters,XX,\r\n"                             // 7
      ",   ,XX,no name\r\n"                             // 8
      ",.hidden,XX,\r\n"                                // 9: cannot name an index file
      ",Boston,MA,extra,value\r\n"                      // 10
      ",Short,MA\r\n"                                   // 11
      ",\"Chicago, O'Hare\",IL,\"two\r\nlines\"\r\n"  // 12-13
      ",\xC5\x81\xC3\xB3" "d\xC5\xBA,\xC5\x81\xC5\x81,,,\r\n"  // 14: empty cells past the header are no column
      " , ,,\r\n,,,\r\n";                               // 15-16: rows of empty cells are no rows
  const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, csv);
  EXPECT_EQ(run.status, 1);
  const std::string expectedErr =
      "nvdb: line 4: record number 57 is in use; row not imported\n"
      "nvdb: line 5: RecordNumber \"1\" is no number from 2 to 9999; row not imported\n"
      "nvdb: line 6: RecordNumber \"10000\" is no number from 2 to 9999; row not imported\n"
      "nvdb: line 7: RecordNumber \"abc\" is no number from 2 to 9999; row not imported\n"
      "nvdb: line 8: empty AirportName; row not imported\n"
      "nvdb: line 9: the name begins with a character that cannot name a letter index file; row not imported\n"
      "nvdb: line 10: a value in column 5, which the header does not name; row not imported\n"
      "nvdb: line 11: 3 values, the header names 4 columns; row not imported\n"
      "nvdb: line 12, column 4 (Notes): note: U+000D has no code page 437 form; stored as \"?\"\n"
      "nvdb: line 12, column 4 (Notes): note: U+000A has no code page 437 form; stored as \"?\"\n"
      "nvdb: line 14, column 2 (AirportName): note: \"\xC5\x81\" has no code page 437 form; stored as \"L\"\n"
      "nvdb: line 14, column 2 (AirportName): note: \"\xC5\xBA\" has no code page 437 form; stored as \"Z\"\n"
      "nvdb: line 14, column 3 (State): note: \"\xC5\x81\" has no code page 437 form; stored as \"L\"\n";
  EXPECT_EQ(run.err, expectedErr);
  EXPECT_EQ(run.out, "nvdb: 4 records imported, 8 bad rows skipped\n");

  // Record numbers: the proposal follows the slots, a typed number takes the next slot.
  EXPECT_EQ(GetWord(db.file("RECORD.IDX"), 1), 5);
  EXPECT_EQ(GetWord(db.file("RECORD.IDX"), 2), 2);
  EXPECT_EQ(GetWord(db.file("RECORD.IDX"), 57), 3);
  EXPECT_EQ(GetWord(db.file("RECORD.IDX"), 4), 4);
  EXPECT_EQ(GetWord(db.file("RECORD.IDX"), 5), 5);
  EXPECT_EQ(FileBytes(db.file("K.IDX")), Words({2, 57}));
  EXPECT_EQ(FileBytes(db.file("C.IDX")), Words({2, 4}));
  EXPECT_EQ(FileBytes(db.file("L.IDX")), Words({2, 5}));
  EXPECT_EQ(FileBytes(db.file("H.IDX")), Words({1}));  // nothing written for the bad rows
  EXPECT_EQ(FileBytes(db.file("AIRPORT.DAT")).size(), 5u * 267u);
  EXPECT_EQ(FileBytes(db.file("AIRPORT.DAT")).substr(267 * 1, 22), Padded("DENVER INTL", 20) + "CO");

  const NvdbRun exported = Nvdb({"export", "airport", db.dir});
  EXPECT_EQ(exported.status, 0);
  const std::string commas(16, ',');
  EXPECT_EQ(exported.out.substr(exported.out.find('\n') + 1),
            "2,DENVER INTL,CO," + commas + "FIRST,\r\n"
            "4,\"CHICAGO, O'HARE\",IL," + commas + "TWO??LINES,\r\n"
            "5,L\xC3\xB3" "DZ,LL," + commas + ",\r\n"
            "57,KENNEDY,NY," + commas + "TYPED,\r\n");
}

TEST(NvdbImport, AHeaderItCannotUseImportsNothing) {
  const struct Case {
    const char* csv;
    const char* err;
  } cases[] = {
      {"AirportName,Runway\nDenver,26L\n", "nvdb: line 1: unknown column \"Runway\"\n"},
      {"AirportName,State,state\nDenver,CO,CO\n", "nvdb: line 1: column \"state\" given twice\n"},
      {"State,Notes\nCO,no name column\n", "nvdb: line 1: the header names no AirportName column\n"},
      {"AircraftName\nMooney\n", "nvdb: line 1: unknown column \"AircraftName\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    AirportDir db;
    const auto before = DirectoryFiles(db.scratch.path());
    const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, c.csv);
    // 2, nothing imported: 1 would say that bad rows were skipped and good ones imported.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, std::string(c.err) + (std::string(c.err).find("unknown") != std::string::npos
                                                 ? "nvdb: nothing imported (nvdb import --help lists the columns)\n"
                                                 : "nvdb: nothing imported\n"));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(DirectoryFiles(db.scratch.path()), before);
  }
  AirportDir db;
  for (const char* nothing : {"", "\r\n\n", "\xEF\xBB\xBF"}) {
    const NvdbRun empty = Nvdb({"import", "airport", db.dir, "-"}, nothing);
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "nvdb: standard input: no header row; nothing imported\n");
  }
}

// Spreadsheets save a byte order mark before the header, which may be quoted.
TEST(NvdbImport, HeaderNamesIgnoreCaseAndAByteOrderMark) {
  for (const char* csv : {"\xEF\xBB\xBF" "airportname, STATE\nAspen,CO\n",
                          "\xEF\xBB\xBF\"AirportName\",\"State\"\r\nAspen,CO\r\n", "\"airportName\",State\nAspen,CO"}) {
    SCOPED_TRACE(csv);
    AirportDir db;
    const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"}, csv);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FileBytes(db.file("AIRPORT.DAT")).substr(267, 22), Padded("ASPEN", 20) + "CO");
  }
}

TEST(NvdbImport, ReadsAFileAndRefusesAMissingDataBaseOrFile) {
  AirportDir db;
  WriteBytes(db.file("rows.csv"), "AirportName\nAspen\nBoise\n");
  const NvdbRun run = Nvdb({"import", "airport", db.dir, db.file("rows.csv").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "nvdb: 2 records imported\n");

  // Each says why the file cannot be read.
  const NvdbRun noFile = Nvdb({"import", "airport", db.dir, db.file("missing.csv").string()});
  EXPECT_EQ(noFile.status, 2);
  EXPECT_EQ(noFile.err, "nvdb: " + db.file("missing.csv").string() + ": no such file\n");
  const NvdbRun directory = Nvdb({"import", "airport", db.dir, db.dir});
  EXPECT_EQ(directory.status, 2);
  EXPECT_EQ(directory.err, "nvdb: " + db.dir + ": is a directory\n");
  const NvdbRun inFile = Nvdb({"import", "airport", db.dir, db.file("rows.csv/x.csv").string()});
  EXPECT_EQ(inFile.status, 2);
  EXPECT_EQ(inFile.err, "nvdb: " + db.file("rows.csv/x.csv").string() + ": a part of the path is not a directory\n");

  // A file given as the data base's directory.
  const NvdbRun fileAsDir = Nvdb({"import", "airport", db.file("rows.csv").string(), "-"}, "AirportName\nAspen\n");
  EXPECT_EQ(fileAsDir.status, 2);
  EXPECT_EQ(fileAsDir.err, "nvdb: " + db.file("rows.csv").string() + ": not a directory\n");

  ScratchDir empty;
  const NvdbRun noDataBase = Nvdb({"import", "airport", empty.path().string(), "-"}, "AirportName\nAspen\n");
  EXPECT_EQ(noDataBase.status, 2);
  EXPECT_NE(noDataBase.err.find("RECORD.IDX: no data base there (nvdb init makes one)"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(empty.path()));  // nothing created
}

TEST(NvdbImport, AProposalThatATypedNumberTookMovesToTheNextFreeNumber) {
  AirportDir db;
  // 3 and 4 are typed first, so the next slot's number (3) is in use when Boise comes.
  const NvdbRun run =
      Nvdb({"import", "airport", db.dir, "-"}, "RecordNumber,AirportName\n3,Aspen\n4,Austin\n,Boise\n,Casper\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const fs::path map = db.file("RECORD.IDX");
  EXPECT_EQ((std::vector<int>{GetWord(map, 1), GetWord(map, 3), GetWord(map, 4), GetWord(map, 5), GetWord(map, 6)}),
            (std::vector<int>{5, 2, 3, 4, 5}));

  // The proposal never passes 9999: with 9999 in use and the slots past it, a row without a number is refused.
  ASSERT_EQ(Nvdb({"import", "airport", db.dir, "-"}, "RecordNumber,AirportName\n9999,Zuni\n").status, 0);
  SetWord(map, 1, 9998);
  const NvdbRun full = Nvdb({"import", "airport", db.dir, "-"}, "AirportName\nDenver\n");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "nvdb: line 2: no free number to propose from the next slot up to 9999; give a RecordNumber; row not imported\n");
}

// Rows that go in but that the programs will not show, or not show as typed,
// are named in a note; the status stays 0.
TEST(NvdbImport, NotesNameRowsTheProgramsWillNotShowAsTyped) {
  AirportDir db;
  const NvdbRun run = Nvdb({"import", "airport", db.dir, "-"},
                           "AirportName,Notes\n"
                           "1st Flight,a\n"                    // 2: a digit files it under 1.IDX
                           "\xC3\x89" "cole,b\n"               // 3: E-acute is byte 144, no letter A to Z
                           "Aspen,bell\x07 csi\xC2\x9B" "x\n");  // 4: control characters, C0 and C1
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "nvdb: 3 records imported\n");
  EXPECT_EQ(run.err,
            "nvdb: line 2: note: the name begins with no letter A to Z, so no listing or name search shows it\n"
            "nvdb: line 3: note: the name begins with no letter A to Z, so no listing or name search shows it\n"
            "nvdb: line 4, column 2 (Notes): note: U+0007 has no code page 437 form; stored as \"?\"\n"
            "nvdb: line 4, column 2 (Notes): note: \"\\xc2\\x9b\" has no code page 437 form; stored as \"?\"\n");
  EXPECT_EQ(FileBytes(db.file("1.IDX")), Words({2, 2}));
  EXPECT_EQ(FileBytes(db.file("A.IDX")), Words({2, 4}));
  EXPECT_EQ(FileBytes(db.file("AIRPORT.DAT")).substr(267 * 3 + 175, 10), "BELL? CSI?");
}

// The wrong kind on the command line must not touch the other program's data
// base: an airport import would add an AIRPORT.DAT and map entries into it, an
// airport reindex would empty its letter indexes.
TEST(NvdbKind, ADataBaseOfTheOtherProgramIsRefusedAndLeftAsItIs) {
  const struct Case {
    const char* made;
    const char* given;
    const char* message;
  } cases[] = {
      {"aircraft", "airport", " holds an aircraft data base (AIRCRAFT.DAT, no AIRPORT.DAT): give the kind aircraft\n"},
      {"airport", "aircraft", " holds an airport data base (AIRPORT.DAT, no AIRCRAFT.DAT): give the kind airport\n"},
  };
  for (const Case& c : cases) {
    ScratchDir scratch;
    const std::string dir = scratch.path().string();
    ASSERT_EQ(Nvdb({"init", c.made, dir}).status, 0);
    // One record, so a wrong export, import or reindex would have something to show or change.
    ASSERT_EQ(Nvdb({"import", c.made, dir, "-"}, std::string(c.made) == "airport" ? "AirportName\nAspen\n"
                                                                                  : "AircraftName\nArcher\n")
                  .status,
              0);
    const auto before = DirectoryFiles(scratch.path());
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", c.given, dir, "-"}, {"export", c.given, dir}, {"check", c.given, dir}, {"reindex", c.given, dir}}) {
      SCOPED_TRACE(args[0] + " " + args[1]);
      const NvdbRun run = Nvdb(args, "AirportName,AircraftName\nAspen,Archer\n");
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "nvdb: " + dir + c.message);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(DirectoryFiles(scratch.path()), before);
    }
  }
}

}  // namespace
}  // namespace nvk::nvdb
