#pragma once
// The window that closes every list: what was searched, how long it took,
// how many records were shown and examined, and the share shown.
#include <string>

#include "run/app.h"

namespace nvk {

void SearchStatistics(App& app);

// The matched share in whole per cent: the ratio in single precision, times
// 100, rounded half to even. 0 when nothing was searched.
int PercentShown(long matched, long searched);
// " 45 %", or "less than 1%" below 1; " 0 %" when nothing was searched.
std::string PercentText(long matched, long searched);

}  // namespace nvk
