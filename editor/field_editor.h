#pragma once
// The field line editor: edits one field of the record form in place, in
// reversed colours, overtyping, until a key leaves it.
#include "run/editor_state.h"
#include "screen/toolkit.h"

namespace nvk {

// The field starts at the text cursor; edit.EditWidth and edit.EditInitialText
// say its width and what it shows. Afterwards edit.EditResult, EditExitFlag
// and EditExitKey tell how it was left, and the field's contents stand on the
// screen at its origin. Keeps the lock indicator on row 25 up to date.
void EditField(Toolkit& tk, FieldEdit& edit);

}  // namespace nvk
