#pragma once
#include <string>

namespace nvk {

// result = end - start as hh:mm:ss; both are "hh:mm:ss" clock texts.
void ELAPSED(const std::string& start, const std::string& end, std::string& result);

}  // namespace nvk
