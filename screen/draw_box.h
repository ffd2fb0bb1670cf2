#pragma once
#include <cstdint>

#include "screen/toolkit.h"

namespace nvk {

// A double-line box drawn with cursor output in the current colours, with two
// divider lines (rows top + 3 and bottom - 2) when dividers > 0.
void DrawBox(Toolkit& tk, int16_t top, int16_t left, int16_t bottom, int16_t right, int16_t dividers);

}  // namespace nvk
