#pragma once
// Alphabetical order of one letter's records for the full listing: Shell's
// method over an order list of positions into a names list.
#include <cstdint>
#include <string>
#include <vector>

namespace nvk {

enum class CaseSwitch { Fold, Exact };
enum class NameOrder { Less, Equal, Greater };

// Byte by byte as unsigned values, a to z folded to capitals with Fold; a
// text that is the beginning of the other is less.
NameOrder CompareNames(const std::string& a, const std::string& b, CaseSwitch caseSwitch);

// Sorts order positions 1 to n by the names they refer to, in place, with the
// gaps g := g div 3 + 1 from n down to 1 and a gapped insertion in each pass.
// Equal names come out in the order those exact steps give.
void SortNames(std::vector<int16_t>& order, const std::vector<std::string>& names, int n, CaseSwitch caseSwitch);

}  // namespace nvk
