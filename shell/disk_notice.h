#pragma once
// The notices of the new-data-base flow: the window titled " Notice " with a
// question answered Y or N.
#include "screen/toolkit.h"

namespace nvk {

// Asks the user to check the floppy disk; true when the answer is Y (start the
// new-data-base flow from its beginning), false for N.
bool DiskNotice(Toolkit& tk);
// Warns that data base files exist; true when the user agrees to overwrite them.
bool OverwriteNotice(Toolkit& tk);

}  // namespace nvk
