#pragma once
// Numbers in the standard numeric form of the PC's BASIC: a blank in place of
// a plus sign (or a minus sign), the digits, and, when printed, one blank after.
#include <string>

namespace nvk {

// " 53" / "-7": the form a number takes inside a text.
std::string NumberDigits(long value);
// " 53 " / "-7 ": the form a printed number takes.
std::string NumberText(long value);

}  // namespace nvk
