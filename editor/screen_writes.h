#pragma once
// Small cursor-output helpers the work screen, the form and the finder share.
#include <cstdio>
#include <string>
#include <string_view>

#include "screen/platform/cell_screen.h"
#include "screen/screen_primitives.h"  // WriteAt

namespace nvk {

constexpr char DoubleHorizontal = static_cast<char>(205);

inline std::string Repeated(int count, char ch) { return std::string(static_cast<size_t>(count > 0 ? count : 0), ch); }

// A number right-aligned in four positions, as "####" formats it.
inline std::string FourPlaces(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d", number);
  return text;
}

}  // namespace nvk
