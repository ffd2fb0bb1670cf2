/*
 * Checks how a failure gets its class and what the user then sees: a device error returns quietly
 * to the menu, a disk error asks first, and a fatal one ends on a screen with its number and
 * location. The small tests call the classifying and formatting functions directly. The larger
 * ones make the simulated PC fail when another program is started, queue keys, run a whole program
 * and compare the screens recorded at the keys.
 */
#include "shell/error_trap.h"

#include <gtest/gtest.h>

#include <new>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "screen/platform/pc_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

const std::string Esc = "\x1b";
const std::string Enter = "\r";

TEST(ErrorTrap, ClassesInTheirOrder) {
  struct Case {
    int code;
    ErrorClass expected;
  };
  // Neighbouring numbers can differ in class: 61 is a disk error but 62 is fatal, 76 is a disk
  // error but 75 is fatal. The fatal class also takes 0.
  const Case cases[] = {{24, ErrorClass::Device}, {25, ErrorClass::Device}, {27, ErrorClass::Device},
                        {68, ErrorClass::Device}, {52, ErrorClass::File},   {53, ErrorClass::File},
                        {54, ErrorClass::File},   {64, ErrorClass::File},   {61, ErrorClass::Disk},
                        {70, ErrorClass::Disk},   {71, ErrorClass::Disk},   {76, ErrorClass::Disk},
                        {62, ErrorClass::Fatal},  {5, ErrorClass::Fatal},   {57, ErrorClass::Fatal},
                        {75, ErrorClass::Fatal},  {0, ErrorClass::Fatal}};
  for (const Case& c : cases) EXPECT_EQ(ClassifyError(c.code), c.expected) << c.code;
}

TEST(ErrorTrap, FatalNumberLineUsesTheStandardNumericForm) {
  // A number is printed with a blank in place of its plus sign and another blank behind it. "ERR =
  // " followed by " 53 " therefore shows two blanks before 53, and the line ends in a blank.
  EXPECT_EQ(FatalNumberLine(53, 4000), "ERR =  53  LINE  4000 ");
  EXPECT_EQ(FatalNumberLine(7, 0), "ERR =  7  LINE  0 ");
}

TEST(ErrorTrap, InnermostSectionNamesTheLocation) {
  try {
    // The error leaves the inner section first and takes 4500 there; the outer section must not
    // replace it with 4000 on the way out.
    InSection(4000, [] { InSection(4500, [] { throw RuntimeError(53); }); });
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.location(), 4500);
  }
}

TEST(ErrorTrap, FatalScreenKeepsRow25) {
  HeadlessPlatform pc;
  App app(pc, AirportProgram());
  pc.screen().locate(25, 1);
  pc.screen().print("ROW 25 STAYS");
  pc.screen().locate(3, 1);
  pc.screen().print("GONE");
  // The screen takes its number and location from app.errors, so the test can set them without
  // throwing anything.
  app.errors = {71, 4000};
  ShowFatalErrorScreen(app);
  EXPECT_EQ(ProgramRun::Row(pc.screen(), 25), "ROW 25 STAYS");
  EXPECT_TRUE(ProgramRun::RowBlank(pc.screen(), 3));
  EXPECT_EQ(ProgramRun::Row(pc.screen(), 13), "ERR =  71  LINE  4000");
  EXPECT_EQ(pc.screen().regionTop(), 1);
  EXPECT_EQ(pc.screen().regionBottom(), 24);
}

TEST(ErrorTrap, UnexpectedFailuresAreFatal) {
  HeadlessPlatform pc;
  App app(pc, AircraftProgram());
  EXPECT_EQ(TrapUnexpected(app, std::bad_alloc()), TrapOutcome::End);
  // Running out of memory becomes error number 7. Only the first nine cells are compared, which
  // leaves the location open.
  EXPECT_EQ(ProgramRun::Text(pc.screen(), 13, 1, 9), "ERR =  7 ");
}

TEST(ErrorTrap, DeviceFailureIsSkippedSilently) {
  ProgramRun run;
  run.writeParm();
  run.addProgram("NVFL.EXE");
  run.pc.failProgramStart(err::DeviceTimeout);
  run.pc.type({"3", "6"});
  EXPECT_EQ(run.run(AirportProgram()), 0);
  EXPECT_TRUE(run.pc.tones.empty());
  EXPECT_EQ(ProgramRun::Text(run.pc.atKey.at(1), 16, 28, 15), " 6  EXIT TO DOS") << "back at the main menu";
}

// Airport program: a disk error shows its message on row 25; Enter goes back
// to the main menu, Esc restarts the program with its title screen.
TEST(ErrorTrap, AirportDiskErrorOffersRestartOrMainMenu) {
  struct Case {
    std::string key;
    int titleScreens;
  };
  for (const Case& c : {Case{Enter, 1}, Case{Esc, 2}}) {
    ProgramRun run;
    run.writeParm();
    run.addProgram("NVFL.EXE");
    run.pc.failProgramStart(err::DiskNotReady);
    // Entry 0 is the menu waiting for 3, entry 1 the message waiting for the chosen key and entry
    // 2 the menu waiting for 6. The title screen after Esc takes no key, so the count stays at
    // three.
    run.pc.type({"3", c.key, "6"});
    EXPECT_EQ(run.run(AirportProgram()), 0);
    ASSERT_EQ(run.pc.atKey.size(), 3u);
    EXPECT_EQ(ProgramRun::Text(run.pc.atKey[1], 25, 10, 62),
              "A DISK error has occured. Please check disks and press return.");
    EXPECT_TRUE(ProgramRun::RowBlank(run.pc.atKey[2], 25)) << "the main menu clears the message";
    EXPECT_EQ(ProgramRun::Text(run.pc.atKey[2], 16, 28, 15), " 6  EXIT TO DOS");
    EXPECT_EQ(run.viewsWith(11, 27, "Airport Data Base Manager"), c.titleScreens) << "key " << int(c.key[0]);
  }
}

// Aircraft program: any disk error leads to the floppy-check notice.
TEST(ErrorTrap, AircraftDiskErrorShowsFloppyNotice) {
  for (const std::string answer : {"n", "y"}) {
    ProgramRun run;
    run.writeParm();
    run.addProgram("NVCL.EXE");
    run.pc.failProgramStart(err::PathNotFound);
    // x and Up must leave the notice standing, so the picture is compared at entry 3, the screen
    // that waits for the answer after both were read.
    run.pc.type({"5", "x", ExtendedKey(72), answer});
    // Y starts FORMAT NEW DATA BASE, which an empty path leaves at once.
    if (answer == "y") run.pc.type("\r");
    run.pc.type("7");
    EXPECT_EQ(run.run(AircraftProgram()), 0);
    EXPECT_EQ(run.viewsWith(12, 11, "A DISK error has occurred. Probably bad floppy/open drive."), 1);
    // The y run takes one key more than the n run, the Enter at the path prompt: 5, x, Up, y,
    // Enter, 7.
    ASSERT_EQ(run.pc.atKey.size(), answer == "y" ? 6u : 5u);
    EXPECT_TRUE(ShowsPicture(run.pc.atKey[3], R"(






      ╔[ Notice ]═══════════════════════════════════════════════════════╗
    ░░║   Please check your floppy disk for open door or bad floppy.    ║
    ░░║                                                                 ║
    ░░║                  Do you wish to continue Y-N                    ║
    ░░╚═════════════════════════════════════════════════════════════════╝
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░













)"));
    if (answer == "y") {
      EXPECT_EQ(ProgramRun::Text(run.pc.atKey[4], 13, 27, 26), "Please input complete path");
    }
    EXPECT_EQ(ProgramRun::Text(run.pc.atKey.back(), 17, 26, 15), " 7  EXIT TO DOS") << "keys other than Y and N are ignored";
  }
}

}  // namespace
}  // namespace nvk
