#pragma once
// Small cursor-output helpers the work screen, the form and the finder share.
#include <cstdio>
#include <string>
#include <string_view>

#include "screen/platform/cell_screen.h"

namespace nvk {

constexpr char DoubleHorizontal = static_cast<char>(205);

// Cursor output of the text at (row, col) in the current colours.
inline void WriteAt(CellScreen& screen, int row, int col, std::string_view text) {
  screen.locate(row, col);
  screen.print(text);
}

inline std::string Repeated(int count, char ch) { return std::string(static_cast<size_t>(count > 0 ? count : 0), ch); }

// A number right-aligned in four positions, as "####" formats it.
inline std::string FourPlaces(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", number);
  return text;
}

}  // namespace nvk
