#pragma once
// The printer readiness tests: a port's status byte, the test of the
// configured printer that the one-record print and SHEET PAPER make, and the
// notice a printer that is not ready shows.
#include "run/app.h"
#include "screen/placed_text.h"

namespace nvk {

// Ready only when the port's status byte is exactly 90 hex; ports other than 1 to 3 are never ready.
bool PrinterStatus(Platform& pc, int port);
// Tests the port PrinterPort names; on failure a tone, a notice and PrinterNotReady 1.
void CheckConfiguredPrinter(App& app);

// What a printer that is not ready costs: a tone, then the text blinking,
// centred on its row, for a few seconds, then blanked.
struct NotReadyNotice {
  int toneHertz = 0;
  double toneTicks = 0;
  PlacedText text;  // centred: no column
  int seconds = 1;
  int eraseBlanks = 0;  // the blanks that centred on the row erase it
};
void ShowNotReadyNotice(Toolkit& tk, const NotReadyNotice& notice);

}  // namespace nvk
