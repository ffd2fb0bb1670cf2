#pragma once
#include <cstdint>
#include <string>

#include "screen/toolkit.h"

namespace nvk {

// The vertical menu selector: reads tk.menu.MenuItems / MenuCount, writes
// tk.menu.MenuChoice. Writes the title line, the date line and the key hint.
void MenuSelect(Toolkit& tk, int16_t fg, int16_t bg, const std::string& dateLine);

// Column at which the entry lines of a menu start (38 - (w + 5) / 2, halves to even).
int MenuColumn(const MenuState& menu);

}  // namespace nvk
