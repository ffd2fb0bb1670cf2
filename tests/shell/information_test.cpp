#include "shell/information.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "tests/support/program_run.h"

namespace nvk {
namespace {

// Runs INFORMATION from the main menu and returns the screen as it waited for its key.
CellScreen InformationScreenOf(const Program& program, const std::string& menuKey, const std::string& userName,
                               const std::string& exitKey) {
  ProgramRun run;
  ParmItems items;
  items.userName = userName;
  run.writeParm(items);
  run.pc.type({menuKey, " ", exitKey});
  EXPECT_EQ(run.run(program), 0);
  EXPECT_EQ(run.pc.atKey.size(), 3u);
  EXPECT_EQ(ProgramRun::Text(run.pc.atKey.at(2), 2, 33, 13), "NV-KIT MODULE") << "after the key the main menu is back";
  return run.pc.atKey.at(1);
}

TEST(Information, AirportAdvice) {
  const CellScreen s = InformationScreenOf(AirportProgram(), "4", "Jo Ann Smith", "6");
  EXPECT_EQ(ProgramRun::Text(s, 7, 7, 22), "╔[Jo, please note...]═");
  const auto& lines = AirportProgram().information.lines;
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(ProgramRun::Text(s, 9 + static_cast<int>(i), 10, 60), lines[i]) << "row " << 9 + i;
  EXPECT_TRUE(ProgramRun::Text(s, 14, 8, 65).find_first_not_of(' ') == std::string::npos);
  EXPECT_EQ(ProgramRun::Text(s, 18, 33, 13), "Press any key");
  EXPECT_EQ(ProgramRun::Text(s, 16, 7, 2), "╚═");
  EXPECT_EQ(s.cell(17, 5).ch, 176) << "shadow under the window";
}

TEST(Information, AirportWithoutUserName) {
  const CellScreen s = InformationScreenOf(AirportProgram(), "4", "", "6");
  EXPECT_EQ(ProgramRun::Text(s, 7, 7, 20), "╔[, please note...]═");
}

TEST(Information, AircraftAdvice) {
  const CellScreen s = InformationScreenOf(AircraftProgram(), "3", "Jo", "7");
  EXPECT_EQ(ProgramRun::Text(s, 7, 7, 13), "╔[ INSTALL ]═");
  const auto& lines = AircraftProgram().information.lines;
  ASSERT_EQ(lines.size(), 6u);
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(ProgramRun::Text(s, 9 + static_cast<int>(i), 10, 59), lines[i]) << "row " << 9 + i;
  EXPECT_EQ(ProgramRun::Text(s, 18, 33, 13), "Press any key");
}

TEST(Information, OverlongTitleIsLeftOutButTextStays) {
  const CellScreen s = InformationScreenOf(AirportProgram(), "4", std::string(60, 'Q') + " Smith", "6");
  EXPECT_EQ(ProgramRun::Text(s, 7, 7, 3), "╔══");
  EXPECT_EQ(ProgramRun::Text(s, 9, 10, 10), "The FLIGHT");
}

}  // namespace
}  // namespace nvk
