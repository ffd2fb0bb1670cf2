#pragma once
#include "run/app.h"

namespace nvk {

// The main menu's INFORMATION: one window of advice about the program's data.
void ShowInformation(App& app);

}  // namespace nvk
