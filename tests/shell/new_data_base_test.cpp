/*
 * Formats new aircraft data bases through the aircraft program's menu and compares the resulting
 * directory with a fresh one byte by byte. A scenario queues its keys in the order the flow asks
 * for them: the menu entry, the path with Enter, the answer to the question, an answer to the
 * overwrite or floppy notice where one is expected, and last the exit key. A key too many or too
 * few shifts the later answers, so the order matters. Where the flow is declined or fails, the
 * tests look at files that must not have changed. The last two tests call the shell functions
 * directly.
 */
#include "shell/new_data_base.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "aircraft/aircraft_program.h"
#include "screen/platform/pc_keys.h"
#include "store/aircraft_record.h"
#include "tests/store/store_files.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

namespace fs = std::filesystem;

// Entry numbers of the aircraft program's main menu. The program runs here end with ExitToDos,
// which takes effect only once the flow has come back to that menu.
constexpr const char* FormatNewDataBase = "6";
constexpr const char* ExitToDos = "7";

// Every file under a directory, by its path relative to it, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
  // Directories are listed too, with a marker in place of bytes, so making or removing one changes
  // the map. Names are relative, as in SUB/B.IDX, which lets two trees be compared with ==.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    out[fs::relative(e.path(), root).string()] = e.is_directory() ? "<directory>" : FileBytes(e.path());
  return out;
}

// The slot counter at 2, the install record as number 2 in slot 2, filed under S.
void ExpectFreshDataBase(const fs::path& dir) {
  std::map<std::string, std::string> expected;
  expected["RECORD.IDX"] = MapBytes(2, {{2, 2}});
  // Slot 1 stays blank: 236 spaces, so the install record in slot 2 starts at offset 236.
  expected["AIRCRAFT.DAT"] = std::string(236, ' ') + InstallSlotBytes();
  // The first word of an index file is one higher than the number of entries after it. Words({1})
  // is therefore an empty index, and {2, 2} holds one entry, record number 2.
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    expected[std::string(1, letter) + ".IDX"] = letter == 'S' ? Words({2, 2}) : Words({1});
  const auto got = Tree(dir);
  // The count, 1 + 1 + 26 = 28, catches files that should not be there; the loop catches missing
  // or different ones.
  EXPECT_EQ(got.size(), expected.size());
  for (const auto& [name, bytes] : expected) {
    const auto it = got.find(name);
    // This ASSERT leaves only this function, so the calling test goes on. It keeps the end
    // iterator from being dereferenced below.
    ASSERT_NE(it, got.end()) << name << " missing";
    EXPECT_EQ(it->second, bytes) << name;
  }
}

// Typing the path and answering the question, from the main menu.
void TypeFormat(ProgramRun& run, const std::string& path, const std::string& answer) {
  run.pc.type(FormatNewDataBase);
  run.pc.typeText(path + "\r");
  // An empty path ends the flow without a question, so an answer queued for it would reach the
  // main menu instead. A path of blanks ends the flow too but is not empty here, so a test of that
  // case must queue its own keys.
  if (!path.empty()) run.pc.type(answer);
}

// Returns the latest matching view, or null if there is none. The pointer goes into run.pc.views,
// so it is good only while run lives and that list stays unchanged.
const CellScreen* LastViewWith(const ProgramRun& run, int row, int col, const std::string& text) {
  const CellScreen* found = nullptr;
  for (const CellScreen& v : run.pc.views)
    if (ProgramRun::Shows(v, row, col, text)) found = &v;
  return found;
}

// atKey counts the keys taken: 0 is the 6 at the menu, 1 to 5 are the letters of fleet, 6 is Enter
// and 7 is the Y. So at(1) shows the empty prompt and at(7) the question.
TEST(NewDataBase, ScreensAndFilesOfAFirstRun) {
  ProgramRun run;
  run.writeParm();
  // The directory has to exist, since the flow does not make it. It is lower case on disk while
  // the program works with FLEET, so the lookup must ignore case.
  fs::create_directories(run.dir.path() / "fleet");
  TypeFormat(run, "fleet", "Y");
  run.pc.type(ExitToDos);
  ASSERT_EQ(run.run(AircraftProgram()), 0);

  // The explanation in its window, the example path and the prompt with the
  // input marker, as the first character of the path is typed.
  const CellScreen& intro = run.pc.atKey.at(1);
  const uint8_t normal = PcAttribute(15, 1);
  EXPECT_TRUE(ShowsPicture(intro, R"(


   ╔═══════════════════════════════════════════════════════════════════════╗
 ░░║       This feature will prepare a NEW AIRCRAFT data base              ║
 ░░║       on any logical drive from A-G. It creates the index             ║
 ░░║       files for the AIRCRAFT DATA BASE. If you used the auto          ║
 ░░║       INSTALL program then this is unnecessary. You are ready         ║
 ░░║       to begin entering your own aircraft data base info.             ║
 ░░║                           C:\NVK\AIRCRAFT\                            ║
 ░░╚═══════════════════════════════════════════════════════════════════════╝
 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░

                          Please input complete path   ►












)"));
  EXPECT_EQ(intro.cell(13, 27).attr, normal);

  // The path as typed, the directory in capitals with its backslash, the question.
  EXPECT_TRUE(ShowsPicture(run.pc.atKey.at(7), R"(


   ╔═══════════════════════════════════════════════════════════════════════╗
 ░░║       This feature will prepare a NEW AIRCRAFT data base              ║
 ░░║       on any logical drive from A-G. It creates the index             ║
 ░░║       files for the AIRCRAFT DATA BASE. If you used the auto          ║
 ░░║       INSTALL program then this is unnecessary. You are ready         ║
 ░░║       to begin entering your own aircraft data base info.             ║
 ░░║                           C:\NVK\AIRCRAFT\                            ║
 ░░╚═══════════════════════════════════════════════════════════════════════╝
 ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░

                          Please input complete path   fleet

                           Ready to install FLEET\

                         Do you wish to continue Y-N








)"));

  // The working screens wait for no key, so they are searched for among the recorded views and not
  // in atKey.
  const CellScreen* working = run.firstViewWith(12, 30, "PREPARING DIRECTORY");
  ASSERT_NE(working, nullptr);
  EXPECT_TRUE(ShowsPicture(*working, R"(








        ╔═════════════════════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║                         Working...                          ║
      ░░║                    PREPARING DIRECTORY                      ║
      ░░║                                                             ║
      ░░║                                                             ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░









)"));
  // 31 is the 15 of the normal text plus 16 for blinking.
  EXPECT_EQ(working->cell(11, 35).attr, PcAttribute(31, 1)) << "bright white, blinking";

  // Row 14 is shared: RECORD.IDX is announced from column 27 in reversed colours, the index files
  // from column 12 in normal ones. The pictures show that neither leaves remains of the other.
  const CellScreen* creating = run.firstViewWith(14, 27, "CREATING FLEET\\RECORD.IDX");
  ASSERT_NE(creating, nullptr);
  EXPECT_TRUE(ShowsPicture(*creating, R"(








        ╔═════════════════════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║                         Working...                          ║
      ░░║                    PREPARING DIRECTORY                      ║
      ░░║                                                             ║
      ░░║                 CREATING FLEET\RECORD.IDX                   ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░









)"));
  EXPECT_EQ(creating->cell(14, 27).attr, PcAttribute(1, 15)) << "reversed colours";
  // A message for each of the 26 letters must have been on view at some time; their order is not
  // checked.
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    EXPECT_NE(run.firstViewWith(14, 12, std::string("CREATING INDEX FILE ") + letter + ".IDX"), nullptr) << letter;
  const CellScreen* last = LastViewWith(run, 14, 12, "CREATING INDEX FILE Z.IDX");
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(ShowsPicture(*last, R"(








        ╔═════════════════════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║                         Working...                          ║
      ░░║                    PREPARING DIRECTORY                      ║
      ░░║                                                             ║
      ░░║  CREATING INDEX FILE Z.IDX                                  ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░









)"));
  EXPECT_EQ(last->cell(14, 12).attr, normal);
  EXPECT_EQ(run.viewsWith(8, 1, "You already have"), 0) << "no overwrite question for a fresh directory";

  ExpectFreshDataBase(run.dir.path() / "fleet");
  EXPECT_TRUE(ProgramRun::Shows(run.pc.atKey.back(), 17, 26, " 7  EXIT TO DOS")) << "back at the main menu";
}

TEST(NewDataBase, SecondRunAsksToOverwriteAndMakesTheSameFreshDataBase) {
  ProgramRun run;
  run.writeParm();
  fs::create_directories(run.dir.path() / "FLEET");
  // Outer blanks, small letters and a final backslash make no difference: both entries lead to
  // FLEET. The first pass finds no files and asks one question, the second also asks about
  // overwriting, hence one y here and two below.
  TypeFormat(run, "  fleet\\ ", "y");
  TypeFormat(run, "fleet", "y");
  run.pc.type("y");  // overwrite
  run.pc.type(ExitToDos);
  ASSERT_EQ(run.run(AircraftProgram()), 0);
  ExpectFreshDataBase(run.dir.path() / "FLEET");
  const CellScreen* notice = run.firstViewWith(8, 21, "You already have some aircraft files.");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(ShowsPicture(*notice, R"(






      ╔[ Notice ]═══════════════════════════════════════════════════════╗
    ░░║             You already have some aircraft files.               ║
    ░░║                                                                 ║
    ░░║         Do you wish to OVERWRITE and DESTROY them? Y-N          ║
    ░░╚═════════════════════════════════════════════════════════════════╝
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░













)"));
}

TEST(NewDataBase, OverwriteDeletesEveryIndexAndDataFileOfThatDirectoryOnly) {
  ProgramRun run;
  run.writeParm();
  const fs::path fleet = run.dir.path() / "FLEET";
  fs::create_directories(fleet / "SUB");
  WriteBytes(fleet / "A.IDX", Words({5, 1, 2, 3, 4}));
  WriteBytes(fleet / "RECORD.IDX", std::string(40000, '\x01'));
  // Longer than the new file, so any x left past the new end would show up in the byte comparison.
  WriteBytes(fleet / "AIRCRAFT.DAT", std::string(9000, 'x'));
  // 1.IDX and AIRPORT.DAT do not belong to this data base, yet they go: files are deleted by their
  // extension, .IDX or .DAT.
  WriteBytes(fleet / "1.IDX", "stale");
  WriteBytes(fleet / "AIRPORT.DAT", "other program");
  // This file and the next two must survive: one has another extension, one is in a subdirectory
  // and one is in the parent directory.
  WriteBytes(fleet / "NOTES.TXT", "kept");
  WriteBytes(fleet / "SUB" / "B.IDX", "kept");
  WriteBytes(run.dir.path() / "OUTSIDE.IDX", "kept");
  TypeFormat(run, "FLEET", "Y");
  run.pc.type("Y");
  run.pc.type(ExitToDos);
  ASSERT_EQ(run.run(AircraftProgram()), 0);
  // Not const, because [] inserts: a missing name gives an empty string, which fails the
  // comparison with "kept". The deleted names are tested with count, which adds nothing.
  auto tree = Tree(fleet);
  EXPECT_EQ(tree["NOTES.TXT"], "kept");
  EXPECT_EQ(tree["SUB/B.IDX"], "kept");
  EXPECT_EQ(FileBytes(run.dir.path() / "OUTSIDE.IDX"), "kept");
  EXPECT_EQ(tree.count("1.IDX"), 0u);
  EXPECT_EQ(tree.count("AIRPORT.DAT"), 0u);
  // ExpectFreshDataBase accepts no extra entries, so the survivors are taken away before it looks.
  fs::remove_all(fleet / "SUB");
  fs::remove(fleet / "NOTES.TXT");
  ExpectFreshDataBase(fleet);
}

TEST(NewDataBase, AnswersThatEndTheFlowTouchNoFile) {
  // answers holds the keys after the path. An empty list means that the flow ends before the
  // question, and the check of asked below relies on this.
  struct Case {
    const char* what;
    std::string path;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases = {
      {"empty path", "", {}},
      {"a path of blanks only", "   ", {}},
      {"n at the question", "FLEET", {"n"}},
      {"other keys ignored, then N", "FLEET", {"x", "1", "N"}},
      {"n at the overwrite notice", "FLEET", {"Y", "n"}},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.writeParm();
    fs::create_directories(run.dir.path() / "FLEET");
    // Old files have to be there, or the Y of the last case would start formatting and there would
    // be no overwrite notice for its n.
    WriteBytes(run.dir.path() / "FLEET" / "A.IDX", "old");
    WriteBytes(run.dir.path() / "FLEET" / "AIRCRAFT.DAT", "old data");
    const auto before = Tree(run.dir.path());
    run.pc.type(FormatNewDataBase);
    // Queued by hand, because TypeFormat would add an answer after a path of blanks.
    run.pc.typeText(c.path + "\r");
    for (const std::string& key : c.answers) run.pc.type(key);
    run.pc.type(ExitToDos);
    ASSERT_EQ(run.run(AircraftProgram()), 0) << c.what;
    EXPECT_EQ(Tree(run.dir.path()), before) << c.what;
    // With no key left, x and 1 have been read and ignored without ending the flow.
    EXPECT_EQ(run.pc.keysLeft(), 0u) << c.what;
    bool asked = false;
    for (const CellScreen& v : run.pc.views) asked = asked || ProgramRun::Row(v, 15).find("Ready to install") != std::string::npos;
    EXPECT_EQ(asked, !c.answers.empty()) << c.what;
  }
}

TEST(NewDataBase, ABadPathReachesTheFloppyNoticeAndTouchesNothing) {
  struct Case {
    const char* what;
    std::string path;
  };
  // PARM.OVL is the parameter file that writeParm has put there, so it exists but cannot serve as
  // a directory.
  const std::vector<Case> cases = {
      {"a directory that does not exist", "NOSUCH\\DIR"},
      {"a file", "PARM.OVL"},
      {"an unmapped drive", "Q:\\FLEET"},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.writeParm();
    const auto before = Tree(run.dir.path());
    // The path is tried only after the question, so Y is needed before the error can appear.
    TypeFormat(run, c.path, "Y");
    run.pc.type("n");  // at the floppy notice
    run.pc.type(ExitToDos);
    ASSERT_EQ(run.run(AircraftProgram()), 0) << c.what;
    EXPECT_NE(run.firstViewWith(12, 11, "A DISK error has occurred. Probably bad floppy/open drive."), nullptr)
        << c.what;
    EXPECT_NE(run.firstViewWith(8, 11, "Please check your floppy disk for open door or bad floppy."), nullptr)
        << c.what;
    EXPECT_EQ(Tree(run.dir.path()), before) << c.what;
  }
}

// A directory where one of the new files is to be written is a disk error
// (not the fatal-error screen): the floppy notice, then the main menu.
TEST(NewDataBase, ADirectoryWhereAFileIsToBeWrittenIsADiskError) {
  ProgramRun run;
  run.writeParm();
  // No overwrite answer is queued, because a directory named K.IDX does not count as an existing
  // aircraft file. If it did, the overwrite notice would take the n and the floppy notice would
  // not be seen.
  fs::create_directories(run.dir.path() / "FLEET" / "K.IDX");
  TypeFormat(run, "FLEET", "Y");
  run.pc.type("n");  // at the floppy notice
  run.pc.type(ExitToDos);
  ASSERT_EQ(run.run(AircraftProgram()), 0);
  EXPECT_EQ(run.pc.keysLeft(), 0u);
  EXPECT_NE(run.firstViewWith(8, 11, "Please check your floppy disk for open door or bad floppy."), nullptr);
  EXPECT_TRUE(fs::is_directory(run.dir.path() / "FLEET" / "K.IDX"));
}

TEST(NewDataBase, YAtTheFloppyNoticeStartsTheFlowAgain) {
  ProgramRun run;
  run.writeParm();
  fs::create_directories(run.dir.path() / "GOOD");
  TypeFormat(run, "MISSING", "Y");
  run.pc.type("y");  // at the floppy notice: the flow from its first screen, no menu between
  // No 6 comes before this path. If y led back to the menu, these letters would be read as menu
  // keys and no path would be entered.
  run.pc.typeText("good\r");
  run.pc.type("Y");
  run.pc.type(ExitToDos);
  ASSERT_EQ(run.run(AircraftProgram()), 0);
  EXPECT_EQ(run.pc.keysLeft(), 0u);
  ExpectFreshDataBase(run.dir.path() / "GOOD");
  EXPECT_FALSE(fs::exists(run.dir.path() / "MISSING"));
}

TEST(NewDataBase, AnUnwritableDirectoryIsADiskError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any directory";
  ProgramRun run;
  run.writeParm();
  const fs::path locked = run.dir.path() / "LOCKED";
  fs::create_directories(locked);
  // Reading and entering stay allowed, so the directory can be found and it is the creation of
  // files in it that is refused.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  TypeFormat(run, "LOCKED", "Y");
  run.pc.type("N");
  run.pc.type(ExitToDos);
  // EXPECT and not ASSERT: after a failed check the test must still go on to give the permissions
  // back.
  EXPECT_EQ(run.run(AircraftProgram()), 0);
  fs::permissions(locked, fs::perms::owner_all);
  EXPECT_NE(run.firstViewWith(8, 11, "Please check your floppy disk for open door or bad floppy."), nullptr);
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST(NewDataBase, TheTypedPathBecomesTheDirectory) {
  struct Case {
    std::string typed, directory;
  };
  // Outer blanks go, letters become capitals and a backslash is added unless there is one, so a:
  // gets its backslash and blanks alone give an empty name. The bytes \x82 and \xE9, beyond ASCII,
  // are kept while the t between them turns into T.
  for (const Case& c : std::vector<Case>{{"c:\\fleet", "C:\\FLEET\\"},
                                         {"  c:\\fleet\\  ", "C:\\FLEET\\"},
                                         {"   ", ""},
                                         {"a:", "A:\\"},
                                         {"d:\\\x82t\xE9", "D:\\\x82T\xE9\\"}})
    EXPECT_EQ(NewDataBaseDirectory(c.typed), c.directory) << c.typed;
}

TEST(NewDataBase, TheProgramWorksOnTheNewDirectoryAfterwards) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "NEW");
  HeadlessPlatform pc(dir.path());
  Toolkit tk(pc);
  // The store refers to this very string: CreateDataBase is given the store and not the string,
  // yet directory has changed afterwards. It therefore has to outlive the store.
  std::string directory = "AIRCRAFT\\";
  RecordStore store(pc.files(), AircraftRecord, directory, true);
  pc.typeText("new\r");
  pc.type("Y");
  CreateDataBase(tk, store, AircraftInstallRecord);
  EXPECT_EQ(directory, "NEW\\");
  // ReadRecordByNumber takes the wanted number from CurrentRecord and leaves the result there too,
  // so the number must be set first. Number 2 is the install record.
  store.CurrentRecord.RecordNumber = 2;
  ReadRecordByNumber(store);
  EXPECT_FALSE(store.CurrentRecord.NoSuchRecord);
  EXPECT_EQ(store.CurrentRecord.RecordFields[1], Padded("SKYHAWK N1190F", 20));
  EXPECT_EQ(ReadSlotCounter(store), 2);
}

}  // namespace
}  // namespace nvk
