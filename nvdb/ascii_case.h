#pragma once
// Names and codes compared as the files and the command line may write them:
// a to z and A to Z alike, every other byte as it is.
#include <algorithm>
#include <string_view>

namespace nvk::nvdb {

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace nvk::nvdb
