#pragma once
// The two lists of the search screen: every record in alphabetical order,
// and the records whose key field equals a typed value.
#include <string>

#include "run/app.h"

namespace nvk {

void ListAll(App& app);
// The full listing up to its statistics window: the options text, the
// letters A to Z and the end clock.
void ListAllRecords(App& app);
void SearchRecords(App& app, const SearchKey& key);
// The search up to its statistics window: the options text, the letters A to
// Z with the matches, the printed end and the end clock.
void SearchMatchingRecords(App& app, const SearchKey& key);

// Whether the current record passes a search's field test against InputText.
bool FieldMatches(const App& app, const FieldTest& test);
// The current record's line on the screen's list area, built into line.
void BuildScreenLine(const App& app, std::string& line);

}  // namespace nvk
