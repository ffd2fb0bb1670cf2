/*
 * Draws the frame as a series of WriteAt calls: the top edge, both side cells of each inner row,
 * the bottom edge and then the optional dividers. The order matters for the dividers, whose
 * junction characters replace side cells written earlier.
 */
#include "screen/draw_box.h"

#include <algorithm>
#include <string>

#include "screen/screen_primitives.h"

namespace nvk {

namespace {

// Double-line box characters of the PC character set.
constexpr char TopLeft = static_cast<char>(201);
constexpr char TopRight = static_cast<char>(187);
constexpr char BottomLeft = static_cast<char>(200);
constexpr char BottomRight = static_cast<char>(188);
constexpr char Horizontal = static_cast<char>(205);
constexpr char Vertical = static_cast<char>(186);
constexpr char DividerLeft = static_cast<char>(204);
constexpr char DividerRight = static_cast<char>(185);

// Offsets of the two divider rows from the top and from the bottom edge.
constexpr int DividerBelowTop = 3;
constexpr int DividerAboveBottom = 2;

// A zero or negative width leaves just the two end characters; cast to size_t unclamped, a
// negative one would become a huge length.
std::string Edge(char first, int width, char last) {
  return first + std::string(static_cast<size_t>(std::max(0, width)), Horizontal) + last;
}

}  // namespace

void DrawBox(Toolkit& tk, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t dividers) {
  CellScreen& screen = tk.pc.screen();
  // Columns strictly between the sides: left 1 and right 80 give 78.
  const int w = right - left - 1;
  WriteAt(screen, top, left, Edge(TopLeft, w, TopRight));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    WriteAt(screen, row, left, std::string(1, Vertical));
    WriteAt(screen, row, right, std::string(1, Vertical));
  }
  WriteAt(screen, bottom, left, Edge(BottomLeft, w, BottomRight));
  if (dividers > 0) {
    const std::string divider = Edge(DividerLeft, w, DividerRight);
    WriteAt(screen, top + DividerBelowTop, left, divider);
    WriteAt(screen, bottom - DividerAboveBottom, left, divider);
  }
}

}  // namespace nvk
