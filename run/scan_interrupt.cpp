#include "run/scan_interrupt.h"

#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"

namespace nvk {

void CheckScanInterrupt(Toolkit& tk, RecordStore& store) {
  WaitKeyCode(tk);
  if (store.openScan != nullptr) store.openScan->remapFiles();
  if (tk.keys.KeyCode == ascii::Esc) store.ScanAborted = true;
}

}  // namespace nvk
