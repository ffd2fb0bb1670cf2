/*
 * Checks the in-memory 25 by 80 text screen: printing at the cursor, scrolling, clearing, direct
 * writes and attribute bytes. Rows and columns count from 1. print() uses the current colour and
 * moves the cursor, while putText() takes its own place and attribute.
 */
#include "screen/platform/cell_screen.h"

#include <gtest/gtest.h>

namespace nvk {
namespace {

TEST(CellScreen, PrintWritesInCurrentColoursAndWrapsPastColumn80) {
  CellScreen s;
  s.setColor(14, 1);
  // Columns 78 to 80 take "ABC"; "D" wraps to row 4, column 1, and leaves the cursor at column 2.
  s.locate(3, 78);
  s.print("ABCD");
  EXPECT_EQ(s.bytesAt(3, 78, 3), "ABC");
  EXPECT_EQ(s.cell(4, 1).ch, 'D');
  EXPECT_EQ(s.cell(4, 1).attr, 0x1E);
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorCol(), 2);
}

TEST(CellScreen, OutputPastTheRegionScrollsOnlyItsRows) {
  CellScreen s;
  for (int row = 1; row <= 25; ++row) s.putText(row, 1, std::string(1, static_cast<char>('A' + row - 1)), 7);
  s.setScrollRegion(7, 18);
  s.locate(18, 1);
  s.print("new");
  // Leaving row 18 scrolls the region: "G" drops out of row 7, "H" takes its place and "new" moves
  // up to row 17.
  s.newLine();
  EXPECT_EQ(s.cell(6, 1).ch, 'F') << "row above the region stays";
  EXPECT_EQ(s.cell(7, 1).ch, 'H') << "region moved up one row";
  EXPECT_EQ(s.bytesAt(17, 1, 3), "new");
  EXPECT_EQ(s.cell(18, 1).ch, ' ');
  EXPECT_EQ(s.cell(19, 1).ch, 'S') << "row below the region stays";
  EXPECT_EQ(s.cursorRow(), 18);
}

TEST(CellScreen, ClearRegionKeepsTheOtherRows) {
  CellScreen s;
  s.putText(25, 1, "keep", 7);
  s.putText(24, 1, "gone", 7);
  s.setScrollRegion(1, 24);
  s.setColor(7, 1);
  s.clearRegion();
  EXPECT_EQ(s.bytesAt(25, 1, 4), "keep");
  EXPECT_EQ(s.cell(24, 1), (Cell{' ', 0x17}));
  s.clearScreen();
  EXPECT_EQ(s.cell(25, 1), (Cell{' ', 0x17}));
}

TEST(CellScreen, DirectTextRunsOnIntoTheNextRowAndStopsAtTheLastCell) {
  CellScreen s;
  s.putText(1, 79, "xyz", 0x4F);
  EXPECT_EQ(s.cell(2, 1), (Cell{'z', 0x4F}));
  s.putText(25, 79, "123", 7);
  EXPECT_EQ(s.bytesAt(25, 79, 2), "12");
  s.putText(0, 1, "off", 7);
  s.putText(26, 1, "off", 7);
  EXPECT_EQ(s.rowText(1).substr(0, 3), "   ");
}

TEST(CellScreen, AttributeOfAColourPair) {
  EXPECT_EQ(PcAttribute(15, 0), 15);
  EXPECT_EQ(PcAttribute(14, 1), 30);
  // The 16 in foreground 31 becomes bit 128: 128 + 16 + 15 = 159. Background 9 gives 9 * 16 + 7 =
  // 151.
  EXPECT_EQ(PcAttribute(31, 1), 159);
  EXPECT_EQ(PcAttribute(7, 9), 151);
}

TEST(CellScreen, CursorShapeHidesTheCursorWhenStartPassesEnd) {
  CellScreen s;
  EXPECT_TRUE(s.cursorShown());
  s.setCursorShape(13, 7);
  EXPECT_FALSE(s.cursorShown());
  // A valid shape comes back first, so the last check depends on visibility alone.
  s.setCursorShape(6, 7);
  s.setCursorVisible(false);
  EXPECT_FALSE(s.cursorShown());
}

}  // namespace
}  // namespace nvk
