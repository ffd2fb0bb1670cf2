/*
 * Draws a CellScreen centred in the curses window and redraws only what differs from the last
 * call. The constructor works out a look for each attribute byte, and present() compares the new
 * cells with the copy in shown_ before drawing. In a window that is too small a notice takes the
 * screen's place, and the copy stops counting until a full repaint. Everything goes to stdscr, so
 * curses must be running before present() is called.
 */
#include "screen/platform/terminal/screen_presenter.h"

// Curses' function-like macros (border, erase, ...) would capture our own names.
#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <cstring>

#include "screen/platform/terminal/terminal_glyphs.h"

namespace nvk {

namespace {

unsigned AttrsOf(const CellStyle& s) {
  attr_t a = A_NORMAL;
  if (s.bold) a |= A_BOLD;
  if (s.dim) a |= A_DIM;
  if (s.blink) a |= A_BLINK;
  if (s.reverse) a |= A_REVERSE;
  return static_cast<unsigned>(a);
}

}  // namespace

std::vector<std::string> SmallWindowNotice(int rows, int cols) {
  return {"Please make this window at least " + std::to_string(ScreenCols) + "x" + std::to_string(ScreenRows) + ".",
          "It is " + std::to_string(cols) + "x" + std::to_string(rows) + " now."};
}

bool ScreenPresenter::WindowTooSmall() { return LINES < ScreenRows || COLS < ScreenCols; }

ScreenPresenter::ScreenPresenter(ColourMode mode, Bit7 bit7) : mode_(mode) {
  for (int a = 0; a < 256; ++a) {
    const CellStyle s = StyleOfAttribute(static_cast<uint8_t>(a), mode, bit7);
    looks_[a] = Look{AttrsOf(s), static_cast<short>(s.pair), s.hideGlyph};
  }
}

void ScreenPresenter::drawCell(int y, int x, Cell c) {
  const Look& look = looks_[c.attr];
  // A hidden glyph becomes a blank that keeps its attributes and colour pair, so the cell's
  // background still shows.
  const wchar_t text[2] = {look.hideGlyph ? L' ' : TerminalGlyph(c.ch), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, static_cast<attr_t>(look.attrs), look.pair, nullptr);
  // The bottom-right cell of the terminal reports an error (the cursor cannot
  // move on) but is drawn.
  mvwadd_wch(stdscr, y, x, &cc);
}

void ScreenPresenter::paintMargins(int border) {
  const CellStyle s = StyleOfBorder(border, mode_);
  const wchar_t text[2] = {L' ', L'\0'};
  cchar_t blank;
  setcchar(&blank, text, static_cast<attr_t>(AttrsOf(s)), static_cast<short>(s.pair), nullptr);
  const int rows = LINES;
  const int cols = COLS;
  for (int y = 0; y < rows; ++y) {
    if (y < top_ || y >= top_ + ScreenRows) {
      mvwhline_set(stdscr, y, 0, &blank, cols);
    } else {
      if (left_ > 0) mvwhline_set(stdscr, y, 0, &blank, left_);
      // If ScreenCols is 80, a window of 101 columns has left_ 10, so the right margin starts at
      // column 90 and is 11 wide: the odd column falls on the right.
      const int right = left_ + ScreenCols;
      if (right < cols) mvwhline_set(stdscr, y, right, &blank, cols - right);
    }
  }
  shownBorder_ = border;
}

void ScreenPresenter::showNotice(int rows, int cols) {
  werase(stdscr);
  const std::vector<std::string> notice = SmallWindowNotice(rows, cols);
  wattrset(stdscr, A_NORMAL);
  // Ten rows and two lines give top 4; in a window with fewer rows than lines, the loop's row test
  // drops the lines that do not fit.
  const int top = std::max(0, (rows - static_cast<int>(notice.size())) / 2);
  for (size_t i = 0; i < notice.size() && top + static_cast<int>(i) < rows; ++i) {
    const int length = std::min(static_cast<int>(notice[i].size()), cols);
    mvwaddnstr(stdscr, top + static_cast<int>(i), std::max(0, (cols - length) / 2), notice[i].c_str(), length);
  }
  showCursor(false);
  wnoutrefresh(stdscr);
  doupdate();
  noticeShown_ = true;
  noticeRows_ = rows;
  noticeCols_ = cols;
}

void ScreenPresenter::showCursor(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (wanted == cursorVisibility_) return;
  curs_set(wanted);
  cursorVisibility_ = wanted;
}

void ScreenPresenter::present(const CellScreen& screen) {
  const int rows = LINES;
  const int cols = COLS;
  if (rows < ScreenRows || cols < ScreenCols) {
    if (!noticeShown_ || rows != noticeRows_ || cols != noticeCols_) showNotice(rows, cols);
    // The notice has overwritten the cells that shown_ describes, so the next present() in a large
    // enough window must draw them all.
    valid_ = false;
    return;
  }
  noticeShown_ = false;
  const int top = (rows - ScreenRows) / 2;
  const int left = (cols - ScreenCols) / 2;
  // When a resize moves the origin, the cells in shown_ are no longer where they were drawn, so
  // comparing with them would leave old text behind.
  const bool full = !valid_ || top != top_ || left != left_;
  top_ = top;
  left_ = left;
  bool drawn = full;
  if (full || screen.border() != shownBorder_) {
    paintMargins(screen.border());
    drawn = true;
  }

  const auto& cells = screen.cells();
  for (int row = 0; row < ScreenRows; ++row) {
    const int base = row * ScreenCols;
    // This only skips rows that are equal byte for byte; any other row still goes through the
    // cell-by-cell test.
    if (!full && std::memcmp(&cells[base], &shown_[base], ScreenCols * sizeof(Cell)) == 0) continue;
    for (int col = 0; col < ScreenCols; ++col) {
      const Cell c = cells[base + col];
      if (full || c != shown_[base + col]) {
        drawCell(top_ + row, left_ + col, c);
        shown_[base + col] = c;
        drawn = true;
      }
    }
  }
  valid_ = true;

  const bool cursorShown = screen.cursorShown();
  // The screen's cursor position counts from 1, so row 1 lands on top_. A hidden cursor is parked
  // on the screen's last cell.
  const int cursorY = cursorShown ? top_ + screen.cursorRow() - 1 : top_ + ScreenRows - 1;
  const int cursorX = cursorShown ? left_ + screen.cursorCol() - 1 : left_ + ScreenCols - 1;
  if (!drawn && cursorY == cursorY_ && cursorX == cursorX_ && (cursorShown ? 1 : 0) == cursorVisibility_) return;
  showCursor(cursorShown);
  // This comes after the drawing, because adding cells and margins moves the curses cursor too.
  wmove(stdscr, cursorY, cursorX);
  cursorY_ = cursorY;
  cursorX_ = cursorX;
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace nvk
