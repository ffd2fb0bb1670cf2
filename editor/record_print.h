#pragma once
// The one-record print of the save choice: the current record's values as a
// block of labelled lines between two rules, on printer port 1.
#include "run/app.h"

namespace nvk {

// Prints nothing when the configured printer is not ready (its notice has
// been shown) or when there is no current record.
void PrintCurrentRecord(App& app);

}  // namespace nvk
