#pragma once
// The work screen's add command: the new record's number, then a blank form,
// or the record that already has that number.
#include <string>

#include "run/app.h"

namespace nvk {

inline constexpr const char* NewNumberPrompt = "Enter NEW record number or press [ENTER] to accept ";

void AddRecordCommand(App& app);
// Proposes the slot after the slot counter; returns the typed text (the
// proposal when Enter accepted it, empty when Escape cancelled) and sets RecordNumber.
std::string PromptNewRecordNumber(App& app);

}  // namespace nvk
