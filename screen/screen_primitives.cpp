#include "screen/screen_primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// The cell screen has one page and no retrace to wait for: the page and
// snowSafe arguments of the direct-output operations are accepted and ignored,
// and every write goes to the visible screen at once.

namespace nvk {

namespace {

constexpr int ScreenCells = ScreenRows * ScreenCols;
// The BIOS page size of the 80 x 25 text mode, from which the wipe's pass
// length is computed.
constexpr int VideoPageBytes = 4096;
// Starting cells of the wipe's eight passes: the dissolve runs from both edges
// of every eight-column band towards its middle.
constexpr std::array<int, 8> WipePassStarts = {0, 7, 1, 6, 2, 5, 3, 4};
constexpr int WipePassMilliseconds = 14;

int RowOfCell(int index) { return index / ScreenCols + 1; }
int ColOfCell(int index) { return index % ScreenCols + 1; }

// A rectangle walked the way the region copies walk screen memory: a fixed
// stride of one screen row, rows and columns held in a byte each, cells that
// fall past the last screen cell skipped.
struct Region {
  int firstCell;
  int rows;
  int cols;
  Region(int16_t top, int16_t left, int16_t bottom, int16_t right)
      : firstCell((top - 1) * ScreenCols + (left - 1)),
        rows(static_cast<uint8_t>(bottom - top + 1)),
        cols(static_cast<uint8_t>(right - left + 1)) {}
  int size() const { return rows * cols; }
  template <typename Visit>
  void forEachCell(Visit visit) const {
    int bufferIndex = 0;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c, ++bufferIndex) {
        const int cellIndex = firstCell + r * ScreenCols + c;
        if (cellIndex >= 0 && cellIndex < ScreenCells) visit(RowOfCell(cellIndex), ColOfCell(cellIndex), bufferIndex);
      }
    }
  }
};

}  // namespace

void WriteAt(CellScreen& screen, int row, int col, std::string_view text) {
  screen.locate(row, col);
  screen.print(text);
}

void WriteAt(CellScreen& screen, const PlacedText& text) { WriteAt(screen, text.row, text.col, text.text); }

void PrintCentered(Platform& pc, const PlacedText& line) { PrintCentered(pc, line.row, line.text); }

void PrintCentered(Platform& pc, double row, std::string_view text) {
  // Texts of 79 characters and more would start at column 0 or before, which
  // is no cursor position; they start at column 1 instead.
  const int col = std::max(1, (ScreenCols - static_cast<int>(text.size())) / 2);
  // nearbyint rounds halves to the even neighbour, as the row is rounded.
  const int r = static_cast<int>(std::nearbyint(row));
  CellScreen& screen = pc.screen();
  screen.locate(r, col);
  screen.print(text);
}

int16_t CombineAttribute(int16_t fg, int16_t bg) {
  // The plain sum of the formula; where it is used as an attribute byte only
  // its low eight bits count.
  return static_cast<int16_t>((bg & 15) * 16 + (fg & 16) * 8 + (fg & 15));
}

void FastPrint(Platform& pc, std::string_view text, int16_t row, int16_t col, int16_t attr, int16_t /*page*/,
               int16_t /*snowSafe*/) {
  pc.screen().putText(row, col, text, static_cast<uint8_t>(attr));
}

void SaveScreenRegion(Platform& pc, std::vector<Cell>& buffer, int16_t top, int16_t left, int16_t bottom,
                      int16_t right, int16_t /*page*/, int16_t /*snowSafe*/) {
  const Region region(top, left, bottom, right);
  buffer.assign(static_cast<size_t>(region.size()), Cell{});
  const CellScreen& screen = pc.screen();
  region.forEachCell([&](int r, int c, int i) { buffer[static_cast<size_t>(i)] = screen.cell(r, c); });
}

void RestoreScreenRegion(Platform& pc, const std::vector<Cell>& buffer, int16_t top, int16_t left, int16_t bottom,
                         int16_t right, int16_t /*page*/, int16_t /*snowSafe*/) {
  const Region region(top, left, bottom, right);
  CellScreen& screen = pc.screen();
  region.forEachCell([&](int r, int c, int i) {
    if (static_cast<size_t>(i) < buffer.size()) screen.putCell(r, c, buffer[static_cast<size_t>(i)]);
  });
}

void SaveScreen(Toolkit& tk) { SaveScreenRegion(tk.pc, tk.ScreenBuffer, 1, 1, ScreenRows, ScreenCols, 0, 0); }

void RestoreScreen(Toolkit& tk) { RestoreScreenRegion(tk.pc, tk.ScreenBuffer, 1, 1, ScreenRows, ScreenCols, 0, 0); }

void ScreenWipe(Platform& pc, int16_t attr) {
  const Cell blank{' ', static_cast<uint8_t>(attr)};
  const int cellsPerPass = (VideoPageBytes / ScreenCols) / 2 * 10;  // 250
  CellScreen& screen = pc.screen();
  for (int start : WipePassStarts) {
    for (int k = 0; k < cellsPerPass; ++k) {
      const int index = start + 8 * k;
      if (index < ScreenCells) screen.putCell(RowOfCell(index), ColOfCell(index), blank);
    }
    pc.showFrame(WipePassMilliseconds);
  }
}

void RecolorRegion(Platform& pc, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t attr,
                   int16_t /*page*/, int16_t /*snowSafe*/) {
  CellScreen& screen = pc.screen();
  Region(top, left, bottom, right).forEachCell([&](int r, int c, int) {
    screen.setAttr(r, c, static_cast<uint8_t>(attr));
  });
}

}  // namespace nvk
