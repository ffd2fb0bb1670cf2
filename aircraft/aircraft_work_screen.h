#pragma once
#include "run/editor_description.h"

namespace nvk {

// The aircraft program's work screen: its form, commands and texts.
EditorDescription AircraftWorkScreen();

}  // namespace nvk
