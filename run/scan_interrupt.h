#pragma once
// The pause of a scan that a key press asks for, on the keyboard of the run.
#include "screen/toolkit.h"
#include "store/record_store.h"

namespace nvk {

// Pauses a scan after a key press: waits for the next key; Escape sets ScanAborted.
void CheckScanInterrupt(Toolkit& tk, RecordStore& store);

}  // namespace nvk
