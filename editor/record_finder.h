#pragma once
// Finding a record by its number or by the beginning of its name, with the
// match list under the form when a name matches several records.
#include <string>

#include "run/app.h"

namespace nvk {

// Asks for a name or number until a record is chosen (returns the typed key,
// the record in CurrentRecord) or the user gives up (returns the empty text).
std::string PromptAndFindRecord(App& app);
// Looks the key up: sets RecordNumber to the record chosen, or 0.
void FindRecord(App& app, const std::string& key);
// notNumber: a character is not a digit; value: the first four characters' value.
void ParseRecordNumber(const std::string& text, bool& notNumber, int& value);
// Takes the match list off the screen and mends the frames under it.
void CloseMatchList(App& app);

}  // namespace nvk
