#pragma once
// The work screen's delete command: find the record, show it, ask, delete.
#include "run/app.h"

namespace nvk {

inline constexpr const char* DeleteCommandMode = "   DELETE ";

void DeleteRecordCommand(App& app);

}  // namespace nvk
