#include "run/scan_interrupt.h"

#include "screen/keyboard_input.h"

namespace nvk {

void CheckScanInterrupt(Toolkit& tk, RecordStore& store) {
  WaitKeyCode(tk);
  if (store.openScan != nullptr) store.openScan->remapFiles();
  if (tk.keys.KeyCode == 27) store.ScanAborted = true;
}

}  // namespace nvk
