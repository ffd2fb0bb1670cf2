/*
 * Checks windows drawn by BWINDOW: frame styles, title, shadow, colours and the growing animation.
 * The fixture tests fill the screen with a known character, draw one small window and compare
 * single cells, so a cell that was wrongly written or wrongly skipped shows up. BWINDOW also
 * changes the argument struct it is given, so a test that draws twice must set the title, shadow
 * or animation again if it wants them. The animation tests use their own platform and follow the
 * frame corners from drawing to drawing.
 */
#include "screen/bwindow/bwindow.h"

#include <gtest/gtest.h>

#include "screen/screen_primitives.h"
#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

// The glyph is a string because a box character takes three bytes in UTF-8, which the
// count-and-char constructor of std::string cannot repeat.
std::string Repeat(const std::string& glyph, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

// Interior rows 5 to 7, columns 10 to 20: the frame is rows 4 and 8, columns 9 to 21.
WindowArgs SmallWindow(int16_t style) {
  // The coordinates name the interior, and the frame is drawn one cell outside it.
  WindowArgs a;
  a.row1 = 5;
  a.col1 = 10;
  a.row2 = 7;
  a.col2 = 20;
  a.style = style;
  a.fg = 14;
  a.bg = 1;
  return a;
}
// Columns 10 to 20 inclusive; with the two side edges a frame row is 13 cells wide, the width read
// by frameRows.
constexpr int InteriorWidth = 11;

class BWindowTest : public ToolkitTest {
 protected:
  // Filling with x makes blanks written by BWINDOW differ from cells it never touched, which
  // matters most for the blank frame of style 5.
  void SetUp() override { fillScreen('x', 7); }
  // The frame rows of SmallWindow as text: top edge, one middle line, bottom edge.
  std::vector<std::string> frameRows() { return {glyphs(4, 9, 13), glyphs(6, 9, 13), glyphs(8, 9, 13)}; }
};

TEST_F(BWindowTest, DrawsEachFrameStyleAroundABlankInteriorInTheFrameColours) {
  struct Case {
    int16_t style;
    std::string tl, tr, bl, br, h, v;
  };
  const Case cases[] = {
      {1, "┌", "┐", "└", "┘", "─", "│"},
      {2, "╔", "╗", "╚", "╝", "═", "║"},
      {3, "╓", "╖", "╙", "╜", "─", "║"},
      {4, "╒", "╕", "╘", "╛", "═", "│"},
      {5, " ", " ", " ", " ", " ", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    // Needed in every round, because the window of the previous style covers the same cells.
    fillScreen('x', 7);
    WindowArgs a = SmallWindow(c.style);
    BWINDOW(tk, a);
    const std::string blanks(InteriorWidth, ' ');
    EXPECT_EQ(frameRows(), (std::vector<std::string>{c.tl + Repeat(c.h, InteriorWidth) + c.tr, c.v + blanks + c.v,
                                                     c.bl + Repeat(c.h, InteriorWidth) + c.br}));
    for (int row = 4; row <= 8; ++row) {
      EXPECT_EQ(glyphs(row, 8, 1), "x") << "left of the frame, row " << row;
      EXPECT_EQ(glyphs(row, 22, 1), "x") << "right of the frame, row " << row;
      // 30 is foreground 14 plus 16 times background 1, expected on the interior as well as on the
      // frame.
      for (int col = 9; col <= 21; ++col) ASSERT_EQ(attrAt(row, col), 30) << row << "," << col;
    }
    EXPECT_EQ(glyphs(3, 9, 13), Repeat("x", 13));
    EXPECT_EQ(glyphs(9, 9, 13), Repeat("x", 13)) << "no shadow asked for";
    EXPECT_EQ(a.style, c.style);
  }
}

TEST_F(BWindowTest, StyleZeroIsDrawnBlankAndBecomesFive) {
  WindowArgs a = SmallWindow(0);
  BWINDOW(tk, a);
  EXPECT_EQ(a.style, 5);
  EXPECT_EQ(frameRows(), (std::vector<std::string>{Repeat(" ", 13), Repeat(" ", 13), Repeat(" ", 13)}));
  EXPECT_EQ(attrAt(4, 9), 30);
}

TEST_F(BWindowTest, ResetsExplodeShadowAndTitleAndHidesTheCursor) {
  WindowArgs a = SmallWindow(1);
  // All three of explode, shadow and title are set here so that their reset can be seen;
  // labelColor is set to show that it survives.
  a.explode = -1;
  a.shadow = 15;
  a.labelColor = 12;
  a.title = "MENU";
  BWINDOW(tk, a);
  EXPECT_EQ(a.explode, 0);
  EXPECT_EQ(a.shadow, 0);
  EXPECT_EQ(a.title, "");
  EXPECT_EQ(a.labelColor, 12) << "the other arguments stay";
  EXPECT_EQ(a.style, 1);
  EXPECT_EQ(a.row1, 5);
  EXPECT_EQ(a.col2, 20);
  EXPECT_FALSE(screen().cursorVisible());

  // Drawn again with the reset arguments: no title, no shadow this time.
  fillScreen('x', 7);
  // The first call may have shown animation frames, so the second is measured against the count
  // reached by then.
  const int framesBefore = pc.framesShown;
  BWINDOW(tk, a);
  EXPECT_EQ(glyphs(4, 9, 13), "┌" + Repeat("─", 11) + "┐");
  // Row 9, columns 7 and 8 would hold the lower left end of a shadow.
  EXPECT_EQ(glyphs(9, 7, 2), "xx");
  EXPECT_EQ(pc.framesShown, framesBefore) << "drawn at once, without the animation";
}

TEST_F(BWindowTest, ShowsATitleOfAtMostWidthMinusThree) {
  WindowArgs a = SmallWindow(1);
  // w is the interior width of 11: the brackets and 8 letters take 10 cells and leave one edge
  // glyph. With 9 letters they would fill the whole edge, and the title is left out altogether.
  a.title = "ABCDEFGH";  // 8 = w - 3
  BWINDOW(tk, a);
  EXPECT_EQ(glyphs(4, 9, 13), "┌[ABCDEFGH]─┐");

  a.title = "ABCDEFGHI";  // 9 = w - 2
  BWINDOW(tk, a);
  EXPECT_EQ(glyphs(4, 9, 13), "┌" + Repeat("─", 11) + "┐");
}

TEST_F(BWindowTest, LabelColourRecoloursOnlyTheTitleText) {
  WindowArgs a = SmallWindow(2);
  a.title = "AB";
  BWINDOW(tk, a);
  EXPECT_EQ(glyphs(4, 9, 6), "╔[AB]═");
  for (int col = 9; col <= 21; ++col) EXPECT_EQ(attrAt(4, col), 30) << "labelColor -1, column " << col;

  // Built afresh because the call above emptied the title.
  a = SmallWindow(2);
  a.title = "AB";
  a.labelColor = 12;
  BWINDOW(tk, a);
  EXPECT_EQ(glyphs(4, 9, 6), "╔[AB]═");
  const uint8_t frame = 30;
  const uint8_t label = static_cast<uint8_t>(CombineAttribute(12, 1));
  // Columns 9 to 14 hold the corner, the bracket, A, B, the bracket and an edge glyph; the
  // brackets keep the frame colour.
  const std::vector<uint8_t> expected = {frame, frame, label, label, frame, frame};
  std::vector<uint8_t> actual;
  for (int col = 9; col <= 14; ++col) actual.push_back(attrAt(4, col));
  EXPECT_EQ(actual, expected);
}

TEST_F(BWindowTest, ShadowIsTheOutlineMovedDownOneAndLeftTwo) {
  struct Case {
    int16_t shadow;
    uint8_t attr;
  };
  // -1 gives attribute 0, while other values such as 15 and 0x70 are used directly as the
  // attribute.
  for (const Case& c : {Case{-1, 0}, Case{15, 15}, Case{0x70, 0x70}}) {
    SCOPED_TRACE(testing::Message() << "shadow " << c.shadow);
    fillScreen('x', 7);
    WindowArgs a = SmallWindow(1);
    a.shadow = c.shadow;
    BWINDOW(tk, a);
    // Columns 7 and 8 on rows 5 to 8, then row 9 from column 7 to 19.
    for (int row = 4; row <= 9; ++row) {
      const bool shaded = row >= 5;
      // The frame covers rows 4 to 8 and columns 9 to 21, so its moved outline covers rows 5 to 9
      // and columns 7 to 19. Down to row 8 the window hides everything from column 9 on; row 9
      // shows the full width.
      const int last = row == 9 ? 19 : 8;
      for (int col = 6; col <= 21; ++col) {
        const bool inShadow = shaded && col >= 7 && col <= last;
        if (inShadow) {
          // 176 is the light shade character of code page 437.
          EXPECT_EQ(screen().cell(row, col), (Cell{176, c.attr})) << row << "," << col;
        } else if (col <= 8 || row == 9) {
          // Columns 9 to 21 on rows 4 to 8 belong to the window itself and are not compared here.
          EXPECT_EQ(screen().cell(row, col), (Cell{'x', 7})) << row << "," << col;
        }
      }
    }
    EXPECT_EQ(glyphs(8, 9, 13), "└" + Repeat("─", 11) + "┘") << "the frame lies over the shadow";
  }
}

// Keeps the position of the top-left corner each time a frame is shown.
class CornerRecordingPlatform : public HeadlessPlatform {
 public:
  std::vector<std::pair<int, int>> corners;  // row, column of code 201
  std::vector<std::pair<int, int>> farCorners;  // row, column of code 188
  // The corners are read before the base class handles the frame, so each entry describes the
  // drawing being shown.
  void showFrame(int milliseconds) override {
    corners.push_back(find(201));
    farCorners.push_back(find(188));
    HeadlessPlatform::showFrame(milliseconds);
  }

 private:
  std::pair<int, int> find(uint8_t ch) {
    std::pair<int, int> at{0, 0};
    int found = 0;
    for (int r = 1; r <= ScreenRows; ++r)
      for (int c = 1; c <= ScreenCols; ++c)
        if (screen().cell(r, c).ch == ch) {
          at = {r, c};
          ++found;
        }
    // A corner must occur exactly once. Two copies give (-2, -2) and none gives (0, 0), so
    // leftovers of an earlier, smaller frame make the comparison fail.
    return found == 1 ? at : std::pair<int, int>{-found, -found};
  }
};

TEST(BWindowExplode, ReportWindowGrowsFromTheCentreInTenDrawings) {
  CornerRecordingPlatform pc;
  Toolkit tk(pc);
  WindowArgs a;
  a.row1 = 8;
  a.col1 = 10;
  a.row2 = 16;
  a.col2 = 70;
  a.style = 2;
  a.explode = -1;
  BWINDOW(tk, a);

  // Interior left column 37, 34, ... 13, 10; top row 11, 10, 9, 8, then 8.
  std::vector<std::pair<int, int>> corners, farCorners;
  for (int k = 1; k <= 10; ++k) {
    // The centre is row 12, column 40. Each drawing adds three columns and one row per side: k = 1
    // spans columns 37 to 43 and rows 11 to 13, and k = 10 spans columns 10 to 70. The rows reach
    // 8 and 16 at k = 4 and are held there.
    const int left = 40 - 3 * k, right = 40 + 3 * k;
    const int top = std::max(12 - k, 8), bottom = std::min(12 + k, 16);
    // The recorded corners lie on the frame, one cell outside the interior.
    corners.emplace_back(top - 1, left - 1);
    farCorners.emplace_back(bottom + 1, right + 1);
  }
  EXPECT_EQ(pc.corners, corners);
  EXPECT_EQ(pc.farCorners, farCorners);
  EXPECT_EQ(pc.framesShown, 10);
  EXPECT_EQ(pc.screen().bytesAt(7, 9, 1), "\xC9");
  EXPECT_EQ(pc.screen().bytesAt(17, 71, 1), "\xBC");
}

TEST(BWindowExplode, WindowNarrowerThanAStepStillEnds) {
  HeadlessPlatform pc;
  Toolkit tk(pc);
  WindowArgs a;
  // The interior is the single cell (10, 10), less than one step of three columns, so the first
  // drawing is already the last.
  a.row1 = 10;
  a.col1 = 10;
  a.row2 = 10;
  a.col2 = 10;
  a.style = 1;
  a.explode = -1;
  BWINDOW(tk, a);
  EXPECT_EQ(Cp437ToUtf8(pc.screen().bytesAt(9, 9, 3)), "┌─┐");
  EXPECT_EQ(Cp437ToUtf8(pc.screen().bytesAt(10, 9, 3)), "│ │");
  EXPECT_EQ(pc.framesShown, 1);
}

}  // namespace
}  // namespace nvk
