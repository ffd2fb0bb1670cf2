/*
 * Checks DrawBox, which draws a double frame, with or without two dividers, in the current screen
 * colours. Each test starts from a screen full of x in attribute 7 and compares a block of rows,
 * so the interior must still show the x after the call. The cursor position is checked too, since
 * it tells which part was written last.
 */
#include "screen/draw_box.h"

#include <gtest/gtest.h>

#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

class DrawBoxTest : public ToolkitTest {
 protected:
  void SetUp() override {
    fillScreen('x', 7);
    // Differs from the fill attribute 7, so the attribute of a cell tells whether DrawBox wrote
    // it.
    screen().setColor(15, 4);
  }
  std::vector<std::string> rows(int top, int bottom, int left, int width) {
    std::vector<std::string> out;
    for (int r = top; r <= bottom; ++r) out.push_back(glyphs(r, left, width));
    return out;
  }
};

TEST_F(DrawBoxTest, DrawsTheFrameInCurrentColoursAndLeavesTheInterior) {
  // The arguments are top, left, bottom and right of the frame itself, then the divider switch.
  DrawBox(tk, 3, 5, 8, 12, 0);
  // Read one cell beyond the frame on each side, to catch writing outside it.
  EXPECT_EQ(rows(2, 9, 4, 10), (std::vector<std::string>{
                                   "xxxxxxxxxx",
                                   "x╔══════╗x",
                                   "x║xxxxxx║x",
                                   "x║xxxxxx║x",
                                   "x║xxxxxx║x",
                                   "x║xxxxxx║x",
                                   "x╚══════╝x",
                                   "xxxxxxxxxx",
                               }));
  const uint8_t colours = PcAttribute(15, 4);
  EXPECT_EQ(attrAt(3, 5), colours);
  EXPECT_EQ(attrAt(5, 12), colours);
  EXPECT_EQ(attrAt(8, 12), colours);
  EXPECT_EQ(attrAt(5, 6), 7) << "interior untouched";
  EXPECT_EQ(screen().cursorRow(), 8);
  EXPECT_EQ(screen().cursorCol(), 13) << "after the last character written";
}

TEST_F(DrawBoxTest, DividersSitOnRowsTopPlusThreeAndBottomMinusTwo) {
  // The dividers fall on row 3 + 3 = 6 and row 10 - 2 = 8.
  DrawBox(tk, 3, 5, 10, 12, 1);
  EXPECT_EQ(rows(3, 10, 5, 8), (std::vector<std::string>{
                                   "╔══════╗",
                                   "║xxxxxx║",
                                   "║xxxxxx║",
                                   "╠══════╣",
                                   "║xxxxxx║",
                                   "╠══════╣",
                                   "║xxxxxx║",
                                   "╚══════╝",
                               }));
  // Row 8 is the lower divider, not the bottom edge on row 10, so the dividers come after the
  // frame.
  EXPECT_EQ(screen().cursorRow(), 8);
  EXPECT_EQ(screen().cursorCol(), 13) << "the lower divider is written last";
}

TEST_F(DrawBoxTest, DividersKeepTheirRowsInAShallowBox) {
  // In a box of five rows the two dividers cross: top + 3 is below bottom - 2.
  DrawBox(tk, 3, 5, 7, 9, 2);
  // The upper divider lands on row 6 and the lower one on row 5; both are drawn, and a switch
  // value of 2 works like 1.
  EXPECT_EQ(rows(3, 7, 5, 5), (std::vector<std::string>{
                                  "╔═══╗",
                                  "║xxx║",
                                  "╠═══╣",
                                  "╠═══╣",
                                  "╚═══╝",
                              }));
}

}  // namespace
}  // namespace nvk
