/*
 * Checks the title screen twice: first the nine lines that TitleScreenLines builds, as bytes of
 * the PC character set, then the screen as the two programs show it. The second part runs each
 * program to its exit and looks through the recorded views, of which the first is the title.
 */
#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

TEST(TitleScreen, NineLinesOf58WithTheBoxedTitle) {
  const auto lines = TitleScreenLines("Airport Data Base Manager");
  ASSERT_EQ(lines.size(), 9u);
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 58u);
  EXPECT_EQ(lines[6], "    \xC9" + std::string(49, '\xCD') + "\xBB   ");
  EXPECT_EQ(lines[7], "    \xBA" + std::string(11, ' ') + "Airport Data Base Manager" + std::string(13, ' ') + "\xBA   ");
  EXPECT_EQ(lines[8], "    \xC8" + std::string(49, '\xCD') + "\xBC   ");
  // The large letters use only the double-line characters.
  for (int i = 0; i < 6; ++i)
    for (char ch : lines[static_cast<size_t>(i)])
      EXPECT_NE(std::string(" \xBA\xBB\xBC\xC8\xC9\xCD").find(ch), std::string::npos) << "line " << i;
}

// The nine lines centred (from column 11) on rows 4 to 12 or 8 to 16, the rest blank.
const char* const AirportTitle = R"(



             ╔╗     ║  ║      ║          ║   ╔╝  ══╗╔══  ═══╗╔═══
             ║╚╗    ║  ║      ║          ║  ╔╝     ║║       ║║
             ║ ╚╗   ║  ╚╗    ╔╝  ╔════╗  ║╔═╝      ║║       ║║
             ║  ╚╗  ║   ╚╗  ╔╝   ╚════╝  ║╚═╗      ║║       ║║
             ║   ╚╗ ║    ╚╗╔╝            ║  ╚╗     ║║       ║║
             ║    ╚═╝     ╚╝             ║   ╚╗  ══╝╚══     ╚╝
              ╔═════════════════════════════════════════════════╗
              ║           Airport Data Base Manager             ║
              ╚═════════════════════════════════════════════════╝













)";

// The same large letters as above, four rows lower, with another title in the box.
const char* const AircraftTitle = R"(







             ╔╗     ║  ║      ║          ║   ╔╝  ══╗╔══  ═══╗╔═══
             ║╚╗    ║  ║      ║          ║  ╔╝     ║║       ║║
             ║ ╚╗   ║  ╚╗    ╔╝  ╔════╗  ║╔═╝      ║║       ║║
             ║  ╚╗  ║   ╚╗  ╔╝   ╚════╝  ║╚═╗      ║║       ║║
             ║   ╚╗ ║    ╚╗╔╝            ║  ╚╗     ║║       ║║
             ║    ╚═╝     ╚╝             ║   ╚╗  ══╝╚══     ╚╝
              ╔═════════════════════════════════════════════════╗
              ║           Aircraft Data Base Module             ║
              ╚═════════════════════════════════════════════════╝









)";

TEST(TitleScreen, ShownForASecondOnTheProgramsRowsThenWiped) {
  struct Case {
    const Program& program;
    const char* picture;
  };
  for (const Case& c : {Case{AirportProgram(), AirportTitle}, Case{AircraftProgram(), AircraftTitle}}) {
    ProgramRun run;
    run.writeParm();
    // Up goes from the first menu entry round to the last, the exit, so the same two keys end both
    // programs.
    run.pc.type(ExtendedKey(72));
    run.pc.type("\r");
    ASSERT_EQ(run.run(c.program), 0);
    ASSERT_FALSE(run.pc.views.empty());
    const CellScreen& title = run.pc.views.front();
    EXPECT_TRUE(ShowsPicture(title, c.picture)) << c.program.titleScreenTitle;
    // The title is the eighth of the nine lines, so it stands 7 below the first row: 4 + 7 = 11
    // for the airport program and 8 + 7 = 15 for the aircraft program. Its text begins in column
    // 27.
    const int titleRow = c.program.titleScreenFirstRow + 7;
    EXPECT_EQ(title.cell(titleRow, 27).attr, PcAttribute(15, 1));
    EXPECT_GE(run.pc.framesShown, 8) << "the wipe is shown pass by pass";
    // The wipe leaves every cell blank in the normal colours before the menu is drawn.
    bool wiped = false;
    for (const CellScreen& v : run.pc.views) {
      // A view counts as blank only if all 25 * 80 = 2000 cells match in character and colours.
      // Both loops stop at the first cell that differs.
      bool blank = true;
      for (int row = 1; row <= 25 && blank; ++row)
        for (int col = 1; col <= 80 && blank; ++col)
          blank = v.cell(row, col) == Cell{' ', PcAttribute(15, 1)};
      wiped = wiped || blank;
    }
    EXPECT_TRUE(wiped);
  }
}

}  // namespace
}  // namespace nvk
