#include "reports/sort_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace nvk {
namespace {

// Sorts names 1..n (order list values 1..n) and returns the names in sorted order.
std::vector<std::string> Sorted(const std::vector<std::string>& input, CaseSwitch sw = CaseSwitch::Fold) {
  std::vector<std::string> names = {"(never referred to)"};
  names.insert(names.end(), input.begin(), input.end());
  std::vector<int16_t> order(names.size());
  std::iota(order.begin(), order.end(), int16_t{0});
  SortNames(order, names, static_cast<int>(input.size()), sw);
  std::vector<std::string> out;
  for (size_t p = 1; p < order.size(); ++p) out.push_back(names[static_cast<size_t>(order[p])]);
  return out;
}

std::string Padded(std::string name) {
  name.resize(20, ' ');
  return name;
}

TEST(CompareNames, ByteOrderFoldingAndLength) {
  struct Case {
    std::string a, b;
    CaseSwitch sw;
    NameOrder expected;
  };
  const std::vector<Case> cases = {
      {"BOSTON", "boston", CaseSwitch::Fold, NameOrder::Equal},
      {"BOSTON", "boston", CaseSwitch::Exact, NameOrder::Less},
      {"Z", "a", CaseSwitch::Exact, NameOrder::Less},
      {"Z", "a", CaseSwitch::Fold, NameOrder::Greater},
      {"AB", "ABC", CaseSwitch::Fold, NameOrder::Less},
      {"ABC", "AB", CaseSwitch::Fold, NameOrder::Greater},
      {Padded("AB"), "ABC", CaseSwitch::Fold, NameOrder::Less},  // blank before letters
      {"A1", "AA", CaseSwitch::Fold, NameOrder::Less},           // digits before letters
      {"A-", "A0", CaseSwitch::Fold, NameOrder::Less},           // hyphen and full stop before digits
      {"A.", "A0", CaseSwitch::Fold, NameOrder::Less},
      {"\x82", "Z", CaseSwitch::Fold, NameOrder::Greater},       // bytes above 127 by value
      {"\x82", "\x90", CaseSwitch::Fold, NameOrder::Less},       // never folded (é and É differ)
      {"[", "{", CaseSwitch::Fold, NameOrder::Less},             // only a to z fold: { stays 123
      {"`", "@", CaseSwitch::Fold, NameOrder::Greater},
      {"", "", CaseSwitch::Fold, NameOrder::Equal},
      {"", "A", CaseSwitch::Fold, NameOrder::Less},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareNames(c.a, c.b, c.sw), c.expected) << '"' << c.a << "\" vs \"" << c.b << '"';
}

TEST(SortNames, OrderOfTheSpecifiedSteps) {
  struct Case {
    std::vector<std::string> input, expected;
  };
  const std::vector<Case> cases = {
      {{"b", "A"}, {"A", "b"}},
      {{"apple", "Banana", "APRICOT"}, {"apple", "APRICOT", "Banana"}},
      {{"AB", "A.B", "A1", "A-1", Padded("A")}, {Padded("A"), "A-1", "A.B", "A1", "AB"}},
      {{"\x82TAPE", "ZULU", "alpha"}, {"alpha", "ZULU", "\x82TAPE"}},
      // Equal names under folding: the gap-2 pass moves "A" (third) in front
      // of "a" (second), and the gap-1 pass never swaps equal names back.
      {{"C", "a", "A", "B"}, {"A", "a", "B", "C"}},
      // The same names with "a" and "A" swapped in the input keep their input order.
      {{"C", "A", "a", "B"}, {"a", "A", "B", "C"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.input), c.expected);
}

TEST(SortNames, SmallCountsLeaveTheOrderList) {
  std::vector<std::string> names = {"", "Z", "A", "M"};
  for (int n : {-3, 0, 1}) {
    std::vector<int16_t> order = {0, 1, 2, 3};
    SortNames(order, names, n, CaseSwitch::Fold);
    EXPECT_EQ(order, (std::vector<int16_t>{0, 1, 2, 3})) << "n = " << n;
  }
}

TEST(SortNames, TenAndAHundredNamesComeOutSorted) {
  for (int n : {10, 100}) {
    std::vector<std::string> input;
    for (int i = 0; i < n; ++i) input.push_back(Padded(std::string(1, static_cast<char>('A' + (i * 7) % 26)) + std::to_string((i * 37) % 101)));
    std::vector<std::string> expected = input;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Sorted(input), expected) << "n = " << n;
  }
}

TEST(SortNames, ListingPositionOneAndPositionZeroAreSafe) {
  // As the listing builds it: position 1 refers to the empty name at
  // position 0; positions 2 and up hold themselves. The inner loop walks j
  // below 1 when a name moves to the front, so it must stop before reading
  // position 0, whose value (refers to "ZZZ") would keep it going.
  std::vector<std::string> names = {"", "ZZZ", "MIKE", "ALPHA", "kilo", "BRAVO", "alpha", "DELTA"};
  std::vector<int16_t> order = {1, 0, 2, 3, 4, 5, 6, 7};
  SortNames(order, names, 7, CaseSwitch::Fold);
  EXPECT_EQ(order[0], 1) << "position 0 is never written";
  EXPECT_EQ(order[1], 0) << "the empty name stays first";
  std::vector<std::string> out;
  for (size_t p = 2; p < order.size(); ++p) out.push_back(names[static_cast<size_t>(order[p])]);
  // Traced by hand: the gap-2 pass carries "alpha" (entered after "ALPHA")
  // down to position 2 with j reaching 0, so it comes out first.
  EXPECT_EQ(out, (std::vector<std::string>{"alpha", "ALPHA", "BRAVO", "DELTA", "kilo", "MIKE"}));
}

}  // namespace
}  // namespace nvk
