/*
 * Waits for a key during a scan, remaps the open scan's files, and records Escape.
 */
#include "screen/keyboard_input.h"
#include "store/record_store.h"

namespace nvk {

void CheckScanInterrupt(RecordStore& store) {
  WaitKeyCode(store.tk);
  if (store.openScan != nullptr) store.openScan->remapFiles();
  if (store.tk.keys.KeyCode == 27) store.ScanAborted = true;
}

}  // namespace nvk
