/*
 * Builds the title screen as nine lines of code page 437 text and shows them on successive rows.
 * TitleScreenLines() only makes the text. ShowTitleScreen() clears the screen, stores the normal
 * attribute in the app, prints, waits, and wipes with that same attribute.
 */
#include "shell/title_screen.h"

#include "screen/platform/cp437.h"
#include "screen/screen_primitives.h"
#include "screen/timing.h"

namespace nvk {

namespace {

constexpr size_t LineWidth = 58;
// A box line must come to LineWidth: 4 blanks, an edge, 49 inside, an edge and 3 blanks are 58.
constexpr size_t BoxInnerWidth = 49;

// NV-KIT drawn with the double-line characters 186, 187, 188, 200, 201 and 205.
constexpr const char* Artwork[6] = {
    "   ╔╗     ║  ║      ║          ║   ╔╝  ══╗╔══  ═══╗╔═══   ",
    "   ║╚╗    ║  ║      ║          ║  ╔╝     ║║       ║║      ",
    "   ║ ╚╗   ║  ╚╗    ╔╝  ╔════╗  ║╔═╝      ║║       ║║      ",
    "   ║  ╚╗  ║   ╚╗  ╔╝   ╚════╝  ║╚═╗      ║║       ║║      ",
    "   ║   ╚╗ ║    ╚╗╔╝            ║  ╚╗     ║║       ║║      ",
    "   ║    ╚═╝     ╚╝             ║   ╚╗  ══╝╚══     ╚╝      ",
};

// Counts bytes, so it must run after Utf8ToCp437(): in UTF-8 a box character takes three bytes.
std::string Fit(std::string line) {
  line.resize(LineWidth, ' ');
  return line;
}

}  // namespace

std::vector<std::string> TitleScreenLines(const std::string& programTitle) {
  std::vector<std::string> lines;
  for (const char* art : Artwork) lines.push_back(Fit(Utf8ToCp437(art)));
  const std::string edge(BoxInnerWidth, '\xCD');
  // After the 11 blanks, 38 columns remain for the title; a longer one is cut.
  std::string title = std::string(11, ' ') + programTitle;
  title.resize(BoxInnerWidth, ' ');
  lines.push_back("    \xC9" + edge + "\xBB   ");
  lines.push_back("    \xBA" + title + "\xBA   ");
  lines.push_back("    \xC8" + edge + "\xBC   ");
  return lines;
}

void ShowTitleScreen(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  s.clearScreen();
  app.NormalAttribute = static_cast<uint8_t>(CombineAttribute(app.tk.ForeColor, app.tk.BackColor));
  int row = app.program.titleScreenFirstRow;
  for (const std::string& line : TitleScreenLines(app.program.titleScreenTitle)) PrintCentered(app.pc, row++, line);
  WaitSeconds(app.tk, 1);
  ScreenWipe(app.pc, app.NormalAttribute);
}

}  // namespace nvk
