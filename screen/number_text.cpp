/*
 * Builds both forms on std::to_string, which itself supplies only the minus sign.
 */
#include "screen/number_text.h"

namespace nvk {

std::string NumberDigits(long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string NumberText(long value) { return NumberDigits(value) + " "; }

}  // namespace nvk
