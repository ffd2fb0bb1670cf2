#pragma once
// Draws the 80 x 25 cell screen on the terminal through curses: centred, with
// the margin in the border colour, only the cells changed since the last
// picture, then the cursor. A terminal smaller than 80 x 25 shows a notice
// instead until it is made large enough.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/platform/cell_screen.h"
#include "screen/platform/terminal/terminal_colours.h"

namespace nvk {

// The notice shown in a window smaller than the screen, line by line: the
// size needed and the size the window has now.
std::vector<std::string> SmallWindowNotice(int rows, int cols);

class ScreenPresenter {
 public:
  explicit ScreenPresenter(ColourMode mode, Bit7 bit7 = Bit7::Blink);

  void present(const CellScreen& screen);
  // Whether the terminal is too small for the screen (the notice shows).
  static bool WindowTooSmall();
  // Draws everything again next time (after a resize or a return to the screen).
  void invalidate() { valid_ = false; }

 private:
  struct Look {
    unsigned attrs = 0;  // curses attr_t
    short pair = 0;
    bool hideGlyph = false;
  };
  void drawCell(int y, int x, Cell c);
  void paintMargins(int border);
  void showNotice(int rows, int cols);
  void showCursor(bool visible);

  std::array<Look, 256> looks_{};
  ColourMode mode_;
  std::array<Cell, ScreenRows * ScreenCols> shown_{};
  bool valid_ = false;
  int shownBorder_ = -1;
  int top_ = 0;
  int left_ = 0;
  bool noticeShown_ = false;
  int noticeRows_ = 0;
  int noticeCols_ = 0;
  int cursorVisibility_ = -1;
  int cursorY_ = -1;
  int cursorX_ = -1;
};

}  // namespace nvk
