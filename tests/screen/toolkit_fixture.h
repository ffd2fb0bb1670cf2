#pragma once
// A headless PC with a toolkit on it, and readable views of its screen cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/platform/cp437.h"
#include "screen/platform/headless.h"
#include "screen/toolkit.h"

namespace nvk {

class ToolkitTest : public ::testing::Test {
 protected:
  HeadlessPlatform pc;
  Toolkit tk{pc};

  CellScreen& screen() { return pc.screen(); }
  // Cells (row, col) onward as UTF-8, so expectations can show the glyphs.
  std::string glyphs(int row, int col, int length) { return Cp437ToUtf8(pc.screen().bytesAt(row, col, length)); }
  uint8_t attrAt(int row, int col) { return pc.screen().cell(row, col).attr; }
  // Every cell holds ch in attr, so untouched cells stand out.
  void fillScreen(char ch, uint8_t attr) {
    for (int r = 1; r <= ScreenRows; ++r)
      for (int c = 1; c <= ScreenCols; ++c) pc.screen().putCell(r, c, Cell{static_cast<uint8_t>(ch), attr});
  }
  int beeps() const {
    int n = 0;
    for (const Tone& t : pc.tones) n += t == Tone{0, 0} ? 1 : 0;
    return n;
  }
};

}  // namespace nvk
