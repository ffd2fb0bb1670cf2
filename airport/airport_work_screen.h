#pragma once
#include "run/editor_description.h"

namespace nvk {

// The airport program's work screen: its form, commands and texts.
EditorDescription AirportWorkScreen();

}  // namespace nvk
