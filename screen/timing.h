#pragma once
// Waiting whole seconds, the clock on the menu pages and the date line.
#include <cstdint>

#include "screen/toolkit.h"

namespace nvk {

void FillCalendarTables(Toolkit& tk);  // MonthLengths (February 0) and MonthNames
void WaitSeconds(Toolkit& tk, int16_t n);
void ShowClock(Toolkit& tk);
void BuildDateLine(Toolkit& tk);

}  // namespace nvk
