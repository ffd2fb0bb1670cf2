#pragma once
#include <string>

namespace nvk {

// Drops leading and trailing blanks (codes 0 to 32) from texts of two or more characters.
void STRIPBLK(std::string& text);

}  // namespace nvk
