#pragma once
// The pause of a scan that a key press asks for, on the keyboard of the run.
#include "screen/toolkit.h"
#include "store/record_store.h"

namespace nvk {

// Pauses a scan after a key press: waits for the next key, then maps the
// scan's files anew (another program may have cut one meanwhile); Escape
// sets ScanAborted.
void CheckScanInterrupt(Toolkit& tk, LetterScan& scan);

}  // namespace nvk
