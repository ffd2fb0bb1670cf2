#include "reports/sort_names.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "screen/text_utils.h"

namespace nvk {

namespace {

// The names are compared eight bytes at a time: each group is read as one
// 64-bit number whose most significant byte is the first, so comparing two
// groups as numbers compares their bytes in order as unsigned values.
constexpr size_t GroupBytes = 8;
constexpr uint64_t EveryByte = 0x0101010101010101;
constexpr uint64_t HighBits = EveryByte * 0x80;

uint64_t GroupAt(const char* bytes) {
  uint64_t group = 0;
  std::memcpy(&group, bytes, GroupBytes);
  if constexpr (std::endian::native == std::endian::little) group = __builtin_bswap64(group);
  return group;
}

// Lowers every byte of a group that is a to z by 32, as UpperCaseLetter
// does to one byte: no other byte changes (a byte above 127 is never a letter).
uint64_t FoldedGroup(uint64_t group) {
  const uint64_t low7 = group & ~HighBits;
  // Per byte, never carrying into the next: the high bit is set where the
  // low seven bits are at least 'a', and where they are above 'z'.
  const uint64_t fromA = low7 + EveryByte * (0x80 - 'a');
  const uint64_t pastZ = low7 + EveryByte * (0x80 - 'z' - 1);
  const uint64_t letters = fromA & ~pastZ & ~group & HighBits;
  return group - (letters >> 2);  // 0x80 >> 2 is 32
}

template <CaseSwitch caseSwitch>
NameOrder GroupOrder(uint64_t x, uint64_t y) {
  if (x == y) return NameOrder::Equal;
  if constexpr (caseSwitch == CaseSwitch::Fold) {
    x = FoldedGroup(x);
    y = FoldedGroup(y);
  }
  if (x == y) return NameOrder::Equal;
  return x < y ? NameOrder::Less : NameOrder::Greater;
}

template <CaseSwitch caseSwitch>
unsigned char Folded(char byte) {
  if constexpr (caseSwitch == CaseSwitch::Fold) return static_cast<unsigned char>(UpperCaseLetter(byte));
  return static_cast<unsigned char>(byte);
}

template <CaseSwitch caseSwitch>
NameOrder Compare(const std::string& a, const std::string& b) {
  const size_t shorter = std::min(a.size(), b.size());
  if (shorter >= GroupBytes) {
    size_t k = 0;
    for (; k + GroupBytes <= shorter; k += GroupBytes) {
      const NameOrder order = GroupOrder<caseSwitch>(GroupAt(a.data() + k), GroupAt(b.data() + k));
      if (order != NameOrder::Equal) return order;
    }
    // The last bytes as the group that ends with them; its first bytes,
    // already found equal, do not change the result.
    if (k < shorter) {
      const size_t last = shorter - GroupBytes;
      const NameOrder order = GroupOrder<caseSwitch>(GroupAt(a.data() + last), GroupAt(b.data() + last));
      if (order != NameOrder::Equal) return order;
    }
  } else {
    for (size_t k = 0; k < shorter; ++k) {
      const unsigned char x = Folded<caseSwitch>(a[k]);
      const unsigned char y = Folded<caseSwitch>(b[k]);
      if (x != y) return x < y ? NameOrder::Less : NameOrder::Greater;
    }
  }
  if (a.size() == b.size()) return NameOrder::Equal;
  return a.size() < b.size() ? NameOrder::Less : NameOrder::Greater;
}

template <CaseSwitch caseSwitch>
void Sort(std::vector<int16_t>& order, const std::vector<std::string>& names, int n) {
  const auto at = [&](int position) -> int16_t& { return order[static_cast<size_t>(position)]; };
  const auto name = [&](int16_t value) -> const std::string& { return names[static_cast<size_t>(value)]; };
  int g = n;
  while (g > 1) {
    g = g / 3 + 1;
    for (int i = 1; i <= n - g; ++i) {
      if (Compare<caseSwitch>(name(at(i)), name(at(i + g))) != NameOrder::Greater) continue;
      const int16_t t = at(i + g);
      int j = i;
      for (;;) {
        at(j + g) = at(j);
        j -= g;
        // j may fall below zero: test it before position j is read.
        if (j < 1) break;
        if (Compare<caseSwitch>(name(t), name(at(j))) != NameOrder::Less) break;
      }
      at(j + g) = t;
    }
  }
}

}  // namespace

NameOrder CompareNames(const std::string& a, const std::string& b, CaseSwitch caseSwitch) {
  return caseSwitch == CaseSwitch::Fold ? Compare<CaseSwitch::Fold>(a, b) : Compare<CaseSwitch::Exact>(a, b);
}

void SortNames(std::vector<int16_t>& order, const std::vector<std::string>& names, int n, CaseSwitch caseSwitch) {
  if (n <= 1) return;
  if (caseSwitch == CaseSwitch::Fold)
    Sort<CaseSwitch::Fold>(order, names, n);
  else
    Sort<CaseSwitch::Exact>(order, names, n);
}

}  // namespace nvk
