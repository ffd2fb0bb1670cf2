#pragma once
// BWINDOW: a framed window drawn straight into the screen cells, with an
// optional bracketed title, shadow and opening animation.
#include <cstdint>
#include <string>

#include "screen/toolkit.h"

namespace nvk {

// The thirteen arguments in their order. BWINDOW changes style (0 becomes 5),
// and resets explode and shadow to 0 and title to empty, as callers expect.
struct WindowArgs {
  int16_t row1 = 0, col1 = 0, row2 = 0, col2 = 0;  // interior
  int16_t style = 2;
  int16_t fg = 7, bg = 0;
  int16_t explode = 0;     // -1: grow from the centre
  int16_t shadow = 0;      // 0 none, -1 attribute 0, else a raw attribute
  int16_t labelColor = -1; // -1: title in the frame's colours
  std::string title;
  int16_t page = 0;
  int16_t snowSafe = 0;
};

void BWINDOW(Toolkit& tk, WindowArgs& args);

}  // namespace nvk
