#pragma once
// The 80 x 25 text screen as data: one character (code page 437) and one PC
// attribute byte per cell, plus the cursor, the current colours and the
// scrolling region. Every screen operation of the programs writes these cells;
// a platform only presents them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace nvk {

constexpr int ScreenRows = 25;
constexpr int ScreenCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Attribute byte of a colour pair: foreground 0 to 31 (16 and up blink),
// background 0 to 15 (its top bit lands in the blink bit, as on the PC).
uint8_t PcAttribute(int fg, int bg);

class CellScreen {
 public:
  CellScreen();

  // Direct cell access, rows and columns from 1. Positions off the screen are ignored.
  Cell cell(int row, int col) const;
  void putCell(int row, int col, Cell c);
  void setAttr(int row, int col, uint8_t attr);
  // Writes text into consecutive cells from (row, col) like a write into screen
  // memory: past column 80 it goes on at the next row; it stops at the last cell.
  void putText(int row, int col, std::string_view text, uint8_t attr);

  // Cursor output in the current colours.
  void locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  void print(std::string_view text);  // wraps past column 80, scrolls the region
  void newLine();                     // column 1 of the next row, scrolling the region
  void setColor(int fg, int bg);
  int foreground() const { return fg_; }
  int background() const { return bg_; }
  uint8_t currentAttr() const { return PcAttribute(fg_, bg_); }

  void clearScreen();  // all 25 rows in the current colours; cursor to (1, 1)
  void clearRegion();  // the rows of the scrolling region; cursor to its top row
  void setScrollRegion(int top, int bottom);
  int regionTop() const { return top_; }
  int regionBottom() const { return bottom_; }
  void scrollRegionUp();

  void setCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }
  // Start and end scan line of the cursor on an 8-line character cell; a start
  // line past the end line leaves no visible cursor.
  void setCursorShape(int startLine, int endLine);
  int cursorStart() const { return cursorStart_; }
  int cursorEnd() const { return cursorEnd_; }
  bool cursorShown() const { return cursorVisible_ && cursorStart_ <= cursorEnd_ && cursorStart_ < 8; }

  void setBorder(int colour);
  int border() const { return border_; }

  // Counts every change, so a presenter can tell whether to draw.
  uint64_t version() const { return version_; }
  // Called after every change (the terminal uses it to pace its output).
  void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

  // All cells, row after row (a presenter compares whole screens with it).
  const std::array<Cell, ScreenRows * ScreenCols>& cells() const { return cells_; }

  // The screen as UTF-8 text, for tests and diagnostics.
  std::string rowText(int row) const;
  std::string text() const;
  // The characters of cells (row, col) to (row, col + length - 1) as bytes.
  std::string bytesAt(int row, int col, int length) const;

 private:
  void changed();
  std::array<Cell, ScreenRows * ScreenCols> cells_{};
  int row_ = 1, col_ = 1;
  int fg_ = 7, bg_ = 0;
  int top_ = 1, bottom_ = ScreenRows;
  bool cursorVisible_ = true;
  int cursorStart_ = 6, cursorEnd_ = 7;
  int border_ = 0;
  uint64_t version_ = 0;
  std::function<void()> listener_;
};

}  // namespace nvk
