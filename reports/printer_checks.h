#pragma once
// The printer readiness tests and the printing switch.
#include "run/app.h"

namespace nvk {

// Ready only when the port's status byte is exactly 90 hex; ports other than 1 to 3 are never ready.
bool PrinterStatus(App& app, int port);
// Tests the port PrinterPort names; on failure a tone, a notice and PrinterNotReady 1.
void CheckConfiguredPrinter(App& app);
// Tests port 1; switches PrintingOn on when ready, off with a notice when not.
void CheckFirstPrinter(App& app);
// The P key of the search screen.
void TogglePrinting(App& app);
void StopPrinting(App& app);

}  // namespace nvk
