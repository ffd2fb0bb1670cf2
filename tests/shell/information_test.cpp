/*
 * Runs both programs up to their INFORMATION window and compares what it shows. A helper writes
 * the settings, queues three keys, runs the program and hands back the screen that waited for the
 * second key. The tests vary the program, its menu keys and the user name, because the airport
 * window carries the user's first name in its title.
 */
#include "shell/information.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

// Runs INFORMATION from the main menu and returns the screen as it waited for its key.
CellScreen InformationScreenOf(const Program& program, const std::string& menuKey, const std::string& userName,
                               const std::string& exitKey) {
  ProgramRun run;
  ParmItems items;
  items.userName = userName;
  run.writeParm(items);
  // One key each for three screens: entry 0 is the main menu, entry 1 the information window and
  // entry 2 the main menu again.
  run.pc.type({menuKey, " ", exitKey});
  EXPECT_EQ(run.run(program), 0);
  EXPECT_EQ(run.pc.atKey.size(), 3u);
  EXPECT_EQ(ProgramRun::Text(run.pc.atKey.at(2), 2, 33, 13), "NV-KIT MODULE") << "after the key the main menu is back";
  // at() throws when a screen is missing, which fails the test. An ASSERT macro cannot be used in
  // this function, because it returns without a value.
  return run.pc.atKey.at(1);
}

// The window opened over the cleared screen, its shadow, the advice and the
// key prompt below the window.
TEST(Information, AirportAdvice) {
  // The title takes only the first word of the name, so "Jo Ann Smith" appears as Jo.
  const CellScreen s = InformationScreenOf(AirportProgram(), "4", "Jo Ann Smith", "6");
  EXPECT_TRUE(ShowsPicture(s, R"(






      ╔[Jo, please note...]═════════════════════════════════════════════╗
    ░░║                                                                 ║
    ░░║  The FLIGHT SIMULATOR maps are based on a NORTH and EAST        ║
    ░░║  positioning system that is quite different from LATITUDE       ║
    ░░║  and LONGITUDE. Please be sure that your airport entries        ║
    ░░║  have these critical numbers included for each entry so that    ║
    ░░║  the FLIGHT PLANNER will have accurate data for calculations.   ║
    ░░║                                                                 ║
    ░░║                                                                 ║
    ░░╚═════════════════════════════════════════════════════════════════╝
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
                                Press any key







)"));
}

TEST(Information, AirportWithoutUserName) {
  const CellScreen s = InformationScreenOf(AirportProgram(), "4", "", "6");
  EXPECT_EQ(ProgramRun::Text(s, 7, 7, 20), "╔[, please note...]═");
}

TEST(Information, AircraftAdvice) {
  // The title of this window is fixed, so the name Jo must not appear in it.
  const CellScreen s = InformationScreenOf(AircraftProgram(), "3", "Jo", "7");
  EXPECT_TRUE(ShowsPicture(s, R"(






      ╔[ INSTALL ]══════════════════════════════════════════════════════╗
    ░░║                                                                 ║
    ░░║  This module works interactively with the Pilot's calculator    ║
    ░░║  to prepare takeoff weights and aircraft MOMENT (CG) numbers    ║
    ░░║  and other loading considerations for each aircraft. The arm    ║
    ░░║  (center of gravity) in inches, is used to determine the CG     ║
    ░░║  after loading of fuel, baggage and passengers.                 ║
    ░░║  See HELP - AIRCRAFT for a more thorough discussion.            ║
    ░░║                                                                 ║
    ░░╚═════════════════════════════════════════════════════════════════╝
    ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
                                Press any key







)"));
}

TEST(Information, OverlongTitleIsLeftOutButTextStays) {
  // Sixty letters and ", please note..." make 76 characters, more than the 65 cells between the
  // corners, so the top border is drawn without a title.
  const CellScreen s = InformationScreenOf(AirportProgram(), "4", std::string(60, 'Q') + " Smith", "6");
  EXPECT_EQ(ProgramRun::Text(s, 7, 7, 3), "╔══");
  EXPECT_EQ(ProgramRun::Text(s, 9, 10, 10), "The FLIGHT");
}

}  // namespace
}  // namespace nvk
