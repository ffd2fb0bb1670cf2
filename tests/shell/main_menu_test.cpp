/*
 * Runs the airport and aircraft programs from start to finish on a simulated PC and checks what
 * their main menus draw, which keys they obey and how they leave. A test writes the parameter
 * file, sets the clock where it matters, queues its keys and only then calls run, since run
 * returns when the program has ended. The evidence is read afterwards from what run.pc recorded:
 * the screen at a key press, the views shown on the way, the tones, the text left on exit and the
 * program that took over.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "screen/platform/pc_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

// 72 is the PC scan code of the cursor-up key. From the first entry, where the menu starts, it
// goes round to the last one, so Up and Enter leave either menu although the exit is number 6 in
// one and 7 in the other.
const std::string Up = ExtendedKey(72);
const std::string Enter = "\r";

// The page as the menu waits for its first key, at 1:05:09 PM on 29 February
// 2028: the clock has run on by a second over the title screen.
const char* const AirportPage = R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║   1:05:10 PM                  NV-KIT MODULE              FEBRUARY  29, 2028 ║
║                         Airport Data Base Manager                           ║
╚═════════════════════════════════════════════════════════════════════════════╝

                                 "Demo Pilot"
        ╔═════════════════════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║               Use ↑ ↓ to select ◄──┘ Choose                 ║
      ░░║                                                             ║
      ░░║                   1  EDIT RECORDS                           ║
      ░░║                   2  SEARCH RECORDS                         ║
      ░░║                   3  FLIGHT PLANNER                         ║
      ░░║                   4  INFORMATION                            ║
      ░░║                   5  NV-KIT MENU                            ║
      ░░║                   6  EXIT TO DOS                            ║
      ░░║                                                             ║
      ░░║                                                             ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░


          NV-KIT Flight Simulator Navigation Kit - Airport Data Base


)";

// The pilot's name stands on row 5 here, not on row 6 as in the airport page, and the blank before
// the entry numbers is in column 26 instead of 28.
const char* const AircraftPage = R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║   1:05:10 PM                  NV-KIT MODULE              FEBRUARY  29, 2028 ║
║                         AIRCRAFT DATA BASE MANAGER                          ║
╚═════════════════════════════════════════════════════════════════════════════╝
                                 "Demo Pilot"

        ╔═════════════════════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║               Use ↑ ↓ to select ◄──┘ Choose                 ║
      ░░║                                                             ║
      ░░║                 1  EDIT RECORDS                             ║
      ░░║                 2  SEARCH RECORDS                           ║
      ░░║                 3  INFORMATION                              ║
      ░░║                 4  NV-KIT MAIN MENU                         ║
      ░░║                 5  PILOT'S CALCULATOR                       ║
      ░░║                 6  FORMAT NEW DATA BASE                     ║
      ░░║                 7  EXIT TO DOS                              ║
      ░░║                                                             ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░



         NV-KIT Flight Simulator Navigation Kit - Aircraft Data Base

)";

TEST(MainMenu, Pages) {
  struct Case {
    const Program& program;
    std::string exitKey;
    const char* picture;
  };
  for (const Case& c : {Case{AirportProgram(), "6", AirportPage}, Case{AircraftProgram(), "7", AircraftPage}}) {
    ProgramRun run;
    run.writeParm();
    // Hour, minute, second, month, day, year: 13:05:09 has to come out in 12-hour form.
    run.pc.setClock(13, 5, 9, 2, 29, 2028);
    // The exit key lets the run end. atKey[0] is the screen at the moment this key was taken,
    // which is the untouched menu.
    run.pc.type(c.exitKey);
    ASSERT_EQ(run.run(c.program), 0);
    EXPECT_TRUE(ShowsPicture(run.pc.atKey.at(0), c.picture)) << c.program.titleScreenTitle;
  }
}

TEST(MainMenu, AirportPageColours) {
  ProgramRun run;
  run.writeParm();
  run.pc.type("6");
  ASSERT_EQ(run.run(AirportProgram()), 0);
  const CellScreen& s = run.pc.atKey.at(0);
  // The highlight swaps the two normal colours. Column 28 is the blank in front of the entry
  // number, so the bar has to begin there, and row 12, the second entry, has to be outside it.
  const uint8_t normal = PcAttribute(15, 1);
  EXPECT_EQ(s.cell(11, 28).attr, PcAttribute(1, 15)) << "the first entry is highlighted";
  EXPECT_EQ(s.cell(12, 28).attr, normal);
  EXPECT_EQ(s.cell(20, 7).attr, 0) << "black shadow";
  EXPECT_EQ(s.cell(2, 33).attr, normal);
}

TEST(MainMenu, ClockRunsWhileTheMenuWaits) {
  ProgramRun run;
  run.writeParm();
  run.pc.setClock(11, 59, 57);
  // The program starts three seconds before noon and the title screen takes about one of them.
  // Holding the key back lets the menu's clock run from about 11:59:58 past 12:00:00, so one run
  // sees both AM and PM.
  run.pc.typeAfterPolls("6", 300);  // about three seconds of waiting
  ASSERT_EQ(run.run(AirportProgram()), 0);
  std::vector<std::string> clocks;
  for (const CellScreen& v : run.pc.views) {
    // Views without the menu's header, such as the title screen, have no clock to read.
    if (ProgramRun::Text(v, 2, 33, 13) != "NV-KIT MODULE") continue;
    const std::string clock = ProgramRun::Text(v, 2, 4, 12);
    if (clock == std::string(12, ' ')) continue;  // drawn before the first clock reading
    // Repeats of the last reading are dropped, so the list counts changes of the clock and not
    // views.
    if (clocks.empty() || clocks.back() != clock) clocks.push_back(clock);
  }
  // At least two ticks must have been seen. The ASSERT also keeps front and back from being called
  // on an empty list.
  ASSERT_GE(clocks.size(), 3u);
  // The clock field is 12 characters wide with a leading blank, as in " 11:59:58 AM", so its first
  // four characters give the hour.
  EXPECT_EQ(clocks.front().substr(0, 4), " 11:");
  EXPECT_NE(clocks.front().find("AM"), std::string::npos);
  EXPECT_EQ(clocks.back().substr(0, 4), " 12:") << "noon reads 12 PM";
  EXPECT_NE(clocks.back().find("PM"), std::string::npos);
}

TEST(MainMenu, ExitToDosLeavesAClearScreenAndNothingToPrint) {
  for (const Program* program : {&AirportProgram(), &AircraftProgram()}) {
    ProgramRun run;
    run.writeParm();
    run.pc.type({Up, Enter});
    EXPECT_EQ(run.run(*program), 0);
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(ProgramRun::RowBlank(run.pc.screen(), row)) << row;
    // leftOnExit holds the lines that stay behind when the program is gone. A normal exit leaves
    // none, in contrast to the fatal error below.
    EXPECT_TRUE(run.pc.leftOnExit.empty());
    EXPECT_FALSE(run.pc.replacedBy.has_value());
    EXPECT_EQ(run.pc.screen().regionBottom(), 24);
  }
}

TEST(MainMenu, AirportHandsOverToSiblingsFoundInProgramDir) {
  // installedAs is the file put on disk, expected the name handed to the platform. In the last
  // case that name is programDir plus NVFL.EXE in the program's own spelling, although the file
  // found is suite/nvfl.
  struct Case {
    std::string key, programDir, installedAs, expected;
  };
  const Case cases[] = {
      {"3", "", "NVFL.EXE", "NVFL.EXE"},
      {"5", "", "NVKIT.EXE", "NVKIT.EXE"},
      {"3", "SUITE\\", "suite/nvfl", "SUITE\\NVFL.EXE"},  // found without regard to case, without .EXE
  };
  for (const Case& c : cases) {
    ProgramRun run;
    ParmItems items;
    items.programDir = c.programDir;
    run.writeParm(items);
    std::filesystem::create_directories(run.dir.path() / "suite");
    run.addProgram(c.installedAs);
    run.pc.type(c.key);
    EXPECT_EQ(run.run(AirportProgram()), 0);
    // value_or turns a missing hand-over into the text "none", which fails the comparison readably
    // instead of throwing.
    EXPECT_EQ(run.pc.replacedBy.value_or("none"), c.expected);
    // The cleared screen was shown before the hand-over, not the menu left standing.
    ASSERT_FALSE(run.pc.views.empty());
    for (int row = 1; row <= 25; ++row) EXPECT_TRUE(ProgramRun::RowBlank(run.pc.views.back(), row)) << row;
  }
}

// With no sibling installed, entry 3 has nothing to start. The airport program ends with status 1,
// where the aircraft program goes back to its menu.
TEST(MainMenu, AirportMissingSiblingEndsInFatalErrorScreen) {
  ProgramRun run;
  run.writeParm();
  run.pc.type("3");
  EXPECT_EQ(run.run(AirportProgram()), 1);
  const CellScreen& s = run.pc.screen();
  EXPECT_EQ(ProgramRun::Row(s, 12), "A FATAL error has occurred. Please RE-BOOT.");
  // Text keeps the trailing blanks that Row drops: the 21 characters of the message are followed
  // by two blanks to make 23, while the copy left on exit ends with one.
  EXPECT_EQ(ProgramRun::Text(s, 13, 1, 23), "ERR =  53  LINE  4000  ");
  EXPECT_EQ(run.pc.tones, (std::vector<Tone>{{200, 3}, {50, 1}}));
  EXPECT_EQ(run.pc.leftOnExit,
            (std::vector<std::string>{"A FATAL error has occurred. Please RE-BOOT.", "ERR =  53  LINE  4000 "}));
  EXPECT_FALSE(run.pc.replacedBy.has_value());
  // Both tones sound with the fatal-error screen on view.
  ASSERT_EQ(run.pc.seenAtTone.size(), 2u);
  for (const CellScreen& seen : run.pc.seenAtTone) {
    EXPECT_EQ(ProgramRun::Row(seen, 12), "A FATAL error has occurred. Please RE-BOOT.");
    EXPECT_EQ(ProgramRun::Row(seen, 13), "ERR =  53  LINE  4000");
  }
}

TEST(MainMenu, AircraftChecksForSiblingFirst) {
  ProgramRun run;
  run.writeParm();
  run.pc.type({"5", "7"});  // PILOT'S CALCULATOR is missing: tone, menu again, then EXIT TO DOS
  EXPECT_EQ(run.run(AircraftProgram()), 0);
  EXPECT_EQ(run.pc.tones, (std::vector<Tone>{{50, 5}}));
  // Both keys were taken, so the missing program did not end the run. atKey[1] is the menu as it
  // stood before the 7.
  ASSERT_EQ(run.pc.atKey.size(), 2u);
  EXPECT_EQ(ProgramRun::Text(run.pc.atKey[1], 17, 26, 15), " 7  EXIT TO DOS") << "back at the main menu";
  EXPECT_EQ(run.viewsWith(12, 28, "Loading Pilot's Calculator"), 0);
}

TEST(MainMenu, AircraftStartsSiblingWithLoadingMessage) {
  struct Case {
    std::string key, file, message;
  };
  const Case cases[] = {{"5", "NVCL.EXE", "Loading Pilot's Calculator"}, {"4", "NVKIT.EXE", "Loading Main Menu"}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.writeParm();
    run.addProgram(c.file);
    run.pc.type(c.key);
    EXPECT_EQ(run.run(AircraftProgram()), 0);
    EXPECT_EQ(run.pc.replacedBy.value_or("none"), c.file);
    // Integer division puts an odd column on the right: 26 characters give (80 - 26) / 2 = 27, and
    // 17 give 63 / 2 = 31.
    const int col = (80 - static_cast<int>(c.message.size())) / 2;
    // Unlike the airport program, which clears the screen first, this one leaves its message
    // standing when the sibling takes over.
    EXPECT_EQ(ProgramRun::Text(run.pc.screen(), 12, col, static_cast<int>(c.message.size())), c.message);
    ASSERT_FALSE(run.pc.views.empty());
    EXPECT_TRUE(ProgramRun::Shows(run.pc.views.back(), 12, col, c.message)) << "shown before the hand-over";
    EXPECT_TRUE(run.pc.tones.empty());
  }
}

}  // namespace
}  // namespace nvk
