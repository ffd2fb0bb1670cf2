#pragma once
// The search screen's printing switch: whether the coming lists go to printer
// port 1 too.
#include "run/app.h"

namespace nvk {

// Tests port 1; switches PrintingOn on when ready, off with a notice when not.
void CheckFirstPrinter(App& app);
// The P key of the search screen.
void TogglePrinting(App& app);
void StopPrinting(App& app);

}  // namespace nvk
