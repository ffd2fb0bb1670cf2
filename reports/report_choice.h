#pragma once
#include "run/app.h"

namespace nvk {

// SEARCH RECORDS: where the coming lists go (screen only, or screen and
// printer), then the search screen.
void ReportChoice(App& app);

}  // namespace nvk
