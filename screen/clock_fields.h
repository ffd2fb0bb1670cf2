#pragma once
// Reading the numbers out of the clock's "hh:mm:ss" and "mm-dd-yyyy" texts.
#include <cstddef>
#include <string_view>

namespace nvk {

// The whole number at the start of the text from its 1-based position on
// (digits up to the first other character), 0 when there is none.
int NumberAt(std::string_view text, size_t position);

}  // namespace nvk
