/*
 * Holds a running scan until another key arrives, then lets it continue or abort.
 */
#include "run/scan_interrupt.h"

#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"

namespace nvk {

void CheckScanInterrupt(Toolkit& tk, LetterScan& scan) {
  WaitKeyCode(tk);
  scan.remapFiles();
  if (tk.keys.KeyCode == ascii::Esc) scan.store().ScanAborted = true;
}

}  // namespace nvk
