#pragma once
// The search screen: F1 lists every record, F2 and F3 search a field, P
// switches printing, Escape goes back to the main menu.
#include "run/app.h"

namespace nvk {

void SearchScreen(App& app);

}  // namespace nvk
