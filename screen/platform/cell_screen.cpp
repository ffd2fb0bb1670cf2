/*
 * Keeps the screen as one row-major array that two kinds of writes share. Direct writes take a
 * position and leave the cursor alone, while cursor output starts at row_ and col_, uses the
 * current colours and may scroll the region. Operations that alter cells, cursor, region or border
 * end in changed(), which raises the version and then calls the listener.
 */
#include "screen/platform/cell_screen.h"

#include <algorithm>

#include "screen/platform/cp437.h"

namespace nvk {

namespace {
bool OnScreen(int row, int col) { return row >= 1 && row <= ScreenRows && col >= 1 && col <= ScreenCols; }
int Index(int row, int col) { return (row - 1) * ScreenCols + (col - 1); }
}  // namespace

// Foreground bit 4 moves to bit 7, the blink bit: foreground 20 on background 1 gives 16 + 128 + 4
// = 148.
uint8_t PcAttribute(int fg, int bg) {
  return static_cast<uint8_t>(((bg & 15) * 16 + (fg & 16) * 8 + (fg & 15)) & 0xFF);
}

CellScreen::CellScreen() { cells_.fill(Cell{' ', 7}); }

Cell CellScreen::cell(int row, int col) const {
  if (!OnScreen(row, col)) return Cell{};
  return cells_[Index(row, col)];
}

void CellScreen::putCell(int row, int col, Cell c) {
  if (!OnScreen(row, col)) return;
  cells_[Index(row, col)] = c;
  changed();
}

void CellScreen::setAttr(int row, int col, uint8_t attr) {
  if (!OnScreen(row, col)) return;
  cells_[Index(row, col)].attr = attr;
  changed();
}

void CellScreen::putText(int row, int col, std::string_view text, uint8_t attr) {
  if (text.empty() || !OnScreen(row, col)) return;
  int at = Index(row, col);
  for (char ch : text) {
    if (at >= ScreenRows * ScreenCols) break;
    cells_[at++] = Cell{static_cast<uint8_t>(ch), attr};
  }
  changed();
}

void CellScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, ScreenRows);
  col_ = std::clamp(col, 1, ScreenCols);
  changed();
}

void CellScreen::print(std::string_view text) {
  if (text.empty()) return;
  const uint8_t attr = currentAttr();
  for (char ch : text) {
    cells_[Index(row_, col_)] = Cell{static_cast<uint8_t>(ch), attr};
    // Wraps as soon as column 80 is filled, so col_ stays a valid index for the next character,
    // and text ending there has already started a new line.
    if (++col_ > ScreenCols) newLine();
  }
  changed();
}

void CellScreen::newLine() {
  col_ = 1;
  // Only the region's bottom row scrolls; a cursor below the region moves down until row 25 and
  // then stays in that row.
  if (row_ == bottom_) {
    scrollRegionUp();
  } else if (row_ < ScreenRows) {
    ++row_;
  }
  changed();
}

void CellScreen::scrollRegionUp() {
  const uint8_t attr = currentAttr();
  // Top to bottom, so each row is copied up before it is overwritten.
  for (int r = top_; r < bottom_; ++r)
    std::copy_n(&cells_[Index(r + 1, 1)], ScreenCols, &cells_[Index(r, 1)]);
  std::fill_n(&cells_[Index(bottom_, 1)], ScreenCols, Cell{' ', attr});
  changed();
}

// No cell changes here, so changed() is not called; the colours take effect with the next output.
void CellScreen::setColor(int fg, int bg) {
  fg_ = fg;
  bg_ = bg;
}

void CellScreen::clearScreen() {
  cells_.fill(Cell{' ', currentAttr()});
  row_ = 1;
  col_ = 1;
  changed();
}

void CellScreen::clearRegion() {
  const uint8_t attr = currentAttr();
  std::fill(&cells_[Index(top_, 1)], &cells_[Index(bottom_, 1)] + ScreenCols, Cell{' ', attr});
  row_ = top_;
  col_ = 1;
  changed();
}

void CellScreen::setScrollRegion(int top, int bottom) {
  top = std::clamp(top, 1, ScreenRows);
  bottom = std::clamp(bottom, 1, ScreenRows);
  // Reversed bounds are swapped because scrolling and clearing rely on top_ <= bottom_.
  if (top > bottom) std::swap(top, bottom);
  top_ = top;
  bottom_ = bottom;
  row_ = top_;
  col_ = 1;
  changed();
}

void CellScreen::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
  changed();
}

void CellScreen::setCursorShape(int startLine, int endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
  changed();
}

void CellScreen::setBorder(int colour) {
  border_ = colour & 15;
  changed();
}

void CellScreen::changed() {
  ++version_;
  if (listener_) listener_();
}

std::string CellScreen::rowText(int row) const {
  std::string out;
  if (row < 1 || row > ScreenRows) return out;
  for (int c = 1; c <= ScreenCols; ++c) AppendUtf8(out, Cp437ToUnicode(cells_[Index(row, c)].ch));
  return out;
}

std::string CellScreen::text() const {
  std::string out;
  for (int r = 1; r <= ScreenRows; ++r) {
    out += rowText(r);
    out += '\n';
  }
  return out;
}

std::string CellScreen::bytesAt(int row, int col, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) {
    if (!OnScreen(row, col + i)) break;
    out += static_cast<char>(cells_[Index(row, col + i)].ch);
  }
  return out;
}

}  // namespace nvk
