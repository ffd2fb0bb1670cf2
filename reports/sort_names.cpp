#include "reports/sort_names.h"

#include <algorithm>

#include "screen/text_utils.h"

namespace nvk {

namespace {

unsigned char Folded(char byte, CaseSwitch caseSwitch) {
  return static_cast<unsigned char>(caseSwitch == CaseSwitch::Fold ? UpperCaseLetter(byte) : byte);
}

}  // namespace

NameOrder CompareNames(const std::string& a, const std::string& b, CaseSwitch caseSwitch) {
  const size_t shorter = std::min(a.size(), b.size());
  for (size_t k = 0; k < shorter; ++k) {
    const unsigned char x = Folded(a[k], caseSwitch);
    const unsigned char y = Folded(b[k], caseSwitch);
    if (x != y) return x < y ? NameOrder::Less : NameOrder::Greater;
  }
  if (a.size() == b.size()) return NameOrder::Equal;
  return a.size() < b.size() ? NameOrder::Less : NameOrder::Greater;
}

void SortNames(std::vector<int16_t>& order, const std::vector<std::string>& names, int n, CaseSwitch caseSwitch) {
  if (n <= 1) return;
  const auto at = [&](int position) -> int16_t& { return order[static_cast<size_t>(position)]; };
  const auto name = [&](int16_t value) -> const std::string& { return names[static_cast<size_t>(value)]; };
  int g = n;
  while (g > 1) {
    g = g / 3 + 1;
    for (int i = 1; i <= n - g; ++i) {
      if (CompareNames(name(at(i)), name(at(i + g)), caseSwitch) != NameOrder::Greater) continue;
      const int16_t t = at(i + g);
      int j = i;
      for (;;) {
        at(j + g) = at(j);
        j -= g;
        // j may fall below zero: test it before position j is read.
        if (j < 1) break;
        if (CompareNames(name(t), name(at(j)), caseSwitch) != NameOrder::Less) break;
      }
      at(j + g) = t;
    }
  }
}

}  // namespace nvk
