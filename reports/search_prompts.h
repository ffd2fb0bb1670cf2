#pragma once
// The F2 and F3 prompts of the search screen.
#include "run/app.h"

namespace nvk {

// The program's search key with this key code, or none.
const SearchKey* FindSearchKey(const App& app, int keyCode);
// Asks for the value to search for; false when the user gives up (an empty
// value). Leaves the value in InputText, ListLabel and SearchMode set.
bool PromptForSearch(App& app, const SearchKey& key);

}  // namespace nvk
