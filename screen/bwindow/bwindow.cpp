#include "screen/bwindow/bwindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "screen/screen_primitives.h"

namespace nvk {

namespace {

struct FrameStyle {
  unsigned char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

// Styles 1 to 4 (index 0 to 3); style 5 is an all-blank frame.
constexpr std::array<FrameStyle, 4> FrameStyles = {{
    {218, 191, 192, 217, 196, 179},  // single line
    {201, 187, 200, 188, 205, 186},  // double line
    {214, 183, 211, 189, 196, 186},  // double sides, single top and bottom
    {213, 184, 212, 190, 205, 179},  // single sides, double top and bottom
}};
constexpr int16_t BlankStyle = 5;
constexpr char ShadowChar = static_cast<char>(176);
constexpr int ShadowWidth = 2;
// Columns the shadow sits to the left of the frame's left edge.
constexpr int ShadowOffset = 2;
// Columns and rows the opening animation grows by at each step.
constexpr int GrowColumns = 3;
constexpr int GrowRows = 1;
constexpr int AnimationFrameMilliseconds = 9;

std::string Run(char ch, int count) { return std::string(static_cast<size_t>(std::max(0, count)), ch); }

std::string Run(unsigned char ch, int count) { return Run(static_cast<char>(ch), count); }

// Builds the three edge texts of a rectangle w cells wide. A style outside 0
// to 5 builds nothing: the edges of the previous call are drawn again.
void BuildEdges(BWindowWork& work, int16_t style, int w) {
  if (style == BlankStyle) {
    work.topEdge = work.middleLine = work.bottomEdge = Run(' ', w + 2);
    return;
  }
  if (style < 1 || style > 4) return;
  const FrameStyle& f = FrameStyles[static_cast<size_t>(style - 1)];
  work.topEdge = static_cast<char>(f.topLeft) + Run(f.horizontal, w) + static_cast<char>(f.topRight);
  work.middleLine = static_cast<char>(f.vertical) + Run(' ', w) + static_cast<char>(f.vertical);
  work.bottomEdge = static_cast<char>(f.bottomLeft) + Run(f.horizontal, w) + static_cast<char>(f.bottomRight);
}

// Draws the rectangle held in the working values: edges, title and shadow.
void DrawRectangle(Toolkit& tk, const WindowArgs& args) {
  BWindowWork& work = tk.bwindow;
  Platform& pc = tk.pc;
  work.frameAttr = static_cast<uint8_t>(CombineAttribute(args.fg, args.bg));
  const int w = work.right - work.left + 1;
  BuildEdges(work, args.style, w);

  const int titleLength = static_cast<int>(args.title.size());
  if (!args.title.empty() && titleLength <= static_cast<int>(work.topEdge.size()) - 5) {
    if (args.labelColor != -1) work.titleShown = true;
    work.topEdge.replace(1, args.title.size() + 2, "[" + args.title + "]");
  }

  const auto edgeCol = static_cast<int16_t>(work.left - 1);
  FastPrint(pc, work.topEdge, static_cast<int16_t>(work.top - 1), edgeCol, work.frameAttr, args.page, args.snowSafe);
  if (work.titleShown) {
    work.titleAttr = static_cast<uint8_t>(CombineAttribute(args.labelColor, args.bg));
    FastPrint(pc, args.title, static_cast<int16_t>(work.top - 1), static_cast<int16_t>(work.left + 1), work.titleAttr,
              args.page, args.snowSafe);
  }
  for (int row = work.top; row <= work.bottom; ++row)
    FastPrint(pc, work.middleLine, static_cast<int16_t>(row), edgeCol, work.frameAttr, args.page, args.snowSafe);
  FastPrint(pc, work.bottomEdge, static_cast<int16_t>(work.bottom + 1), edgeCol, work.frameAttr, args.page,
            args.snowSafe);

  if (args.shadow != 0) {
    work.shadowAttr = args.shadow == -1 ? uint8_t{0} : static_cast<uint8_t>(args.shadow);
    work.shadowSide = Run(ShadowChar, ShadowWidth);
    work.shadowBottom = Run(ShadowChar, w + 2);
    const auto shadowCol = static_cast<int16_t>(edgeCol - ShadowOffset);
    for (int row = work.top; row <= work.bottom + 1; ++row)
      FastPrint(pc, work.shadowSide, static_cast<int16_t>(row), shadowCol, work.shadowAttr, args.page,
                args.snowSafe);
    FastPrint(pc, work.shadowBottom, static_cast<int16_t>(work.bottom + 2), shadowCol, work.shadowAttr, args.page,
              args.snowSafe);
  }
}

// The opening animation: from the centre, each step grows the rectangle by
// three columns on either side and one row above and below, never past the
// full window, and draws it; the first drawing is already one step larger
// than the centre.
void Explode(Toolkit& tk, const WindowArgs& args) {
  BWindowWork& work = tk.bwindow;
  const int halfWidth = (args.col2 - args.col1 + 1) / 2;
  const int halfHeight = (args.row2 - args.row1 + 1) / 2;
  work.left = args.col1 + halfWidth;
  work.right = args.col2 - halfWidth;
  work.top = args.row1 + halfHeight;
  work.bottom = args.row2 - halfHeight;
  for (;;) {
    const std::array<int, 4> before = {work.left, work.right, work.top, work.bottom};
    if (work.left > args.col1) work.left = std::max<int>(work.left - GrowColumns, args.col1);
    if (work.right < args.col2) work.right = std::min<int>(work.right + GrowColumns, args.col2);
    if (work.top > args.row1) work.top -= GrowRows;
    if (work.bottom < args.row2) work.bottom += GrowRows;
    DrawRectangle(tk, args);
    tk.pc.showFrame(AnimationFrameMilliseconds);
    const bool fullSize =
        work.left == args.col1 && work.right == args.col2 && work.top == args.row1 && work.bottom == args.row2;
    // Coordinates given the wrong way round can never reach full size; a step
    // that moved nothing ends the animation then.
    const bool stuck = before == std::array<int, 4>{work.left, work.right, work.top, work.bottom};
    if (fullSize || stuck) break;
  }
}

}  // namespace

void BWINDOW(Toolkit& tk, WindowArgs& args) {
  BWindowWork& work = tk.bwindow;
  work.titleShown = false;
  tk.pc.screen().setCursorVisible(false);
  if (args.style == 0) args.style = BlankStyle;

  if (args.explode == -1) {
    Explode(tk, args);
  } else {
    work.left = args.col1;
    work.right = args.col2;
    work.top = args.row1;
    work.bottom = args.row2;
    DrawRectangle(tk, args);
  }

  args.title.clear();
  args.shadow = 0;
  args.explode = 0;
}

}  // namespace nvk
