/*
 * Checks the low-level screen output on a simulated screen of 25 rows by 80 columns: packing
 * colours into an attribute byte, centred and direct printing, block copies, the wipe and
 * recolouring. A test usually paints a known background, makes one call and reads cells and cursor
 * back, so that a write outside the target shows as a damaged cell. Screen rows and columns count
 * from 1, while copied cells lie row by row in flat vectors counted from 0.
 */
#include "screen/screen_primitives.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

TEST(CombineAttribute, PacksForegroundBlinkAndBackground) {
  struct Case {
    int16_t fg, bg, attr;
  };
  // The low four foreground bits stay in place, the background moves up four bits and foreground
  // bit 4 adds 128 for blinking: 31 on 1 is 15 + 16 + 128 = 159. Blinking and the background's top
  // bit share bit 7, so 16 on 7 and 0 on 15 both give 240.
  const Case cases[] = {
      {15, 0, 15},  {14, 1, 30},  {31, 1, 159},  // blinking white on blue
      {7, 9, 151},                                // the background's top bit lands in bit 7
      {0, 0, 0},    {16, 0, 128}, {16, 7, 240},  {0, 15, 240},
      {7, 16, 7},                                 // only four background bits count
      {63, 0, 143},                               // only bit 4 of the foreground above 15 counts
  };
  for (const Case& c : cases) EXPECT_EQ(CombineAttribute(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
}

using PrintCenteredTest = ToolkitTest;

TEST_F(PrintCenteredTest, CentresOnTheRoundedRowInCurrentColours) {
  struct Case {
    double row;
    int length;
    int expectRow, expectCol;
  };
  // The column is (80 - length) / 2 with the fraction dropped: length 25 gives 27, length 11 gives
  // 34. Length 79 gives 0, which is no screen column, so that text is moved to column 1.
  const Case cases[] = {
      {5, 25, 5, 27},   // "Airport Data Base Manager"
      {5, 11, 5, 34},   {5, 58, 5, 11}, {5, 1, 5, 39},  {5, 2, 5, 39},
      {12.5, 10, 12, 35},  // halves go to the even row
      {13.5, 10, 14, 35},  {12.4, 10, 12, 35}, {12.6, 10, 13, 35},
      {5, 79, 5, 1},  // would be column 0: starts at column 1
  };
  for (const Case& c : cases) {
    fillScreen('.', 7);
    screen().setColor(14, 1);
    const std::string text(static_cast<size_t>(c.length), 'T');
    PrintCentered(pc, c.row, text);
    SCOPED_TRACE(testing::Message() << "row " << c.row << " length " << c.length);
    EXPECT_EQ(screen().bytesAt(c.expectRow, c.expectCol, c.length), text);
    if (c.expectCol > 1) {
      EXPECT_EQ(screen().cell(c.expectRow, c.expectCol - 1).ch, '.');
    }
    EXPECT_EQ(attrAt(c.expectRow, c.expectCol), 30);
    EXPECT_EQ(screen().cursorRow(), c.expectRow);
    EXPECT_EQ(screen().cursorCol(), c.expectCol + c.length);
  }
}

using FastPrintTest = ToolkitTest;

TEST_F(FastPrintTest, WritesCellsWithoutTouchingCursorOrColours) {
  fillScreen('.', 7);
  screen().setColor(2, 0);
  screen().locate(20, 20);
  FastPrint(pc, "HELLO", 3, 78, 0x4E, 0, 0);
  EXPECT_EQ(screen().bytesAt(3, 78, 3), "HEL");
  EXPECT_EQ(screen().bytesAt(4, 1, 3), "LO.") << "goes on at the next row like screen memory";
  for (int col : {78, 79, 80}) EXPECT_EQ(attrAt(3, col), 0x4E);
  EXPECT_EQ(attrAt(4, 2), 0x4E);
  EXPECT_EQ(attrAt(4, 3), 7);
  EXPECT_EQ(screen().cursorRow(), 20);
  EXPECT_EQ(screen().cursorCol(), 20);
  EXPECT_EQ(screen().foreground(), 2);
}

TEST_F(FastPrintTest, EmptyTextWritesNothingAndAttributeIsUsedAsAByte) {
  fillScreen('.', 7);
  FastPrint(pc, "", 1, 1, 0x70, 0, 0);
  EXPECT_EQ(attrAt(1, 1), 7);
  // The parts add up to 15 + 240 + 128 = 383, or 0x17F, and only the low byte 0x7F reaches the
  // cell.
  FastPrint(pc, "X", 25, 80, CombineAttribute(31, 15), 0, 0);
  EXPECT_EQ(screen().cell(25, 80), (Cell{'X', 0x7F}));
}

using RegionCopyTest = ToolkitTest;

// Every cell different in character and colour, row 25 included.
void PaintPattern(CellScreen& s) {
  // Characters alone repeat, for example 15 at (1, 8) and (2, 1), but the pair of character and
  // attribute does not: equal pairs would need rows a multiple of 32 apart, and there are only 25.
  // A cell copied to the wrong place therefore shows up.
  for (int r = 1; r <= ScreenRows; ++r)
    for (int c = 1; c <= ScreenCols; ++c)
      s.putCell(r, c, Cell{static_cast<uint8_t>(r * 7 + c), static_cast<uint8_t>(r * 13 + c * 3)});
}

TEST_F(RegionCopyTest, SaveAndRestoreScreenGiveBackEveryCell) {
  PaintPattern(screen());
  const std::string before = screen().text();
  std::vector<Cell> cellsBefore;
  for (int r = 1; r <= ScreenRows; ++r)
    for (int c = 1; c <= ScreenCols; ++c) cellsBefore.push_back(screen().cell(r, c));
  SaveScreen(tk);
  screen().setColor(7, 0);
  screen().clearScreen();
  RestoreScreen(tk);
  std::vector<Cell> cellsAfter;
  for (int r = 1; r <= ScreenRows; ++r)
    for (int c = 1; c <= ScreenCols; ++c) cellsAfter.push_back(screen().cell(r, c));
  EXPECT_EQ(cellsAfter, cellsBefore);
  EXPECT_EQ(tk.ScreenBuffer.size(), 2000u);
}

TEST_F(RegionCopyTest, RegionBufferHoldsRowsOneAfterAnother) {
  PaintPattern(screen());
  std::vector<Cell> buffer;
  SaveScreenRegion(pc, buffer, 3, 10, 5, 13, 0, 0);
  // Three rows of four columns, both corners included, make 12 cells. A wrong size must stop the
  // test here, since the loops below index the buffer: cell (4, 12) is at 1 * 4 + 2 = 6.
  ASSERT_EQ(buffer.size(), 12u);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(buffer[static_cast<size_t>(r * 4 + c)], screen().cell(3 + r, 10 + c));

  // Put the block back somewhere else: only that rectangle changes.
  fillScreen('.', 7);
  RestoreScreenRegion(pc, buffer, 20, 70, 22, 73, 0, 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(screen().cell(20 + r, 70 + c), buffer[static_cast<size_t>(r * 4 + c)]);
  EXPECT_EQ(screen().cell(20, 69), (Cell{'.', 7}));
  EXPECT_EQ(screen().cell(20, 74), (Cell{'.', 7}));
  EXPECT_EQ(screen().cell(23, 70), (Cell{'.', 7}));
}

// Keeps a copy of the screen at every animation frame.
class FrameRecordingPlatform : public HeadlessPlatform {
 public:
  std::vector<std::vector<Cell>> frames;
  void showFrame(int milliseconds) override {
    std::vector<Cell> cells;
    for (int r = 1; r <= ScreenRows; ++r)
      for (int c = 1; c <= ScreenCols; ++c) cells.push_back(screen().cell(r, c));
    frames.push_back(std::move(cells));
    HeadlessPlatform::showFrame(milliseconds);
  }
};

TEST(ScreenWipe, BlanksEveryCellInEightInterleavedPassesAndLeavesTheCursor) {
  FrameRecordingPlatform pc;
  for (int r = 1; r <= ScreenRows; ++r)
    for (int c = 1; c <= ScreenCols; ++c) pc.screen().putCell(r, c, Cell{'#', 0x4F});
  pc.screen().locate(12, 33);
  ScreenWipe(pc, 0x1E);

  ASSERT_EQ(pc.frames.size(), 8u);
  const Cell blank{' ', 0x1E};
  // Pass p blanks the cells whose flat index leaves order[p] when divided by 8. As 80 is a
  // multiple of 8, they form upright stripes: pass 0 takes columns 1, 9, 17 and so on, pass 1
  // columns 8, 16, 24. Remainders pile up in wiped, so after pass 2 there are 3 * 250 = 750
  // blanks.
  const int order[] = {0, 7, 1, 6, 2, 5, 3, 4};
  std::set<int> wiped;
  for (size_t pass = 0; pass < 8; ++pass) {
    wiped.insert(order[pass]);
    int blanks = 0;
    for (int i = 0; i < 2000; ++i) {
      const bool expectBlank = wiped.count(i % 8) > 0;
      EXPECT_EQ(pc.frames[pass][static_cast<size_t>(i)] == blank, expectBlank) << "pass " << pass << " cell " << i;
      blanks += expectBlank ? 1 : 0;
    }
    EXPECT_EQ(blanks, 250 * static_cast<int>(pass + 1));
  }
  for (int r = 1; r <= ScreenRows; ++r)
    for (int c = 1; c <= ScreenCols; ++c) ASSERT_EQ(pc.screen().cell(r, c), blank) << r << "," << c;
  EXPECT_EQ(pc.screen().cursorRow(), 12);
  EXPECT_EQ(pc.screen().cursorCol(), 33);
}

using RecolorRegionTest = ToolkitTest;

TEST_F(RecolorRegionTest, ChangesOnlyTheAttributesInsideTheRectangle) {
  PaintPattern(screen());
  std::vector<Cell> before;
  for (int r = 1; r <= ScreenRows; ++r)
    for (int c = 1; c <= ScreenCols; ++c) before.push_back(screen().cell(r, c));
  RecolorRegion(pc, 3, 10, 5, 20, 0x4F, 0, 0);
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenCols; ++c) {
      // The saved cells start at (1, 1), so (3, 10) is at 2 * 80 + 9 = 169.
      const Cell old = before[static_cast<size_t>((r - 1) * 80 + (c - 1))];
      const bool inside = r >= 3 && r <= 5 && c >= 10 && c <= 20;
      const Cell expect = inside ? Cell{old.ch, 0x4F} : old;
      ASSERT_EQ(screen().cell(r, c), expect) << r << "," << c;
    }
  }
}

}  // namespace
}  // namespace nvk
