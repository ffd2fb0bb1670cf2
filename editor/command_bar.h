#pragma once
// The command bar: a row of commands, one highlighted, chosen with Tab,
// Space, Backspace, Del, a first letter, "?" or Enter.
#include <string>
#include <vector>

#include "screen/toolkit.h"

namespace nvk {

// Shows the items on the row from the column (one blank column between two
// items), item 1 highlighted, and returns the number of the chosen item, or 0
// for Esc. The items stay drawn; the text cursor and colours are not touched.
int ChooseCommand(Toolkit& tk, const std::vector<std::string>& items, int row, int column);

// The first column of each item as ChooseCommand places them.
std::vector<int> CommandColumns(const std::vector<std::string>& items, int column);

}  // namespace nvk
