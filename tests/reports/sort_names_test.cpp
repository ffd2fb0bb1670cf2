#include "reports/sort_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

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

// The rule itself, one byte at a time.
NameOrder ByTheRule(const std::string& a, const std::string& b, CaseSwitch sw) {
  const auto byte = [sw](char c) {
    const auto u = static_cast<unsigned char>(c);
    return sw == CaseSwitch::Fold && u >= 'a' && u <= 'z' ? u - 32 : u;
  };
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k)
    if (byte(a[k]) != byte(b[k])) return byte(a[k]) < byte(b[k]) ? NameOrder::Less : NameOrder::Greater;
  if (a.size() == b.size()) return NameOrder::Equal;
  return a.size() < b.size() ? NameOrder::Less : NameOrder::Greater;
}

TEST(CompareNames, AgreesWithTheRuleAtEveryPositionAndLength) {
  // Bytes at the edges of the letters, and the same with the top bit set
  // (never folded): a difference at any position, in names of every length
  // up to 24, and one name the beginning of the other.
  const std::string edges = " -09@AZ[`az{\x7F\x80\xC1\xDA\xE1\xFA\xFF";
  std::mt19937 random(14);
  const auto pick = [&] { return edges[random() % edges.size()]; };
  for (size_t length = 0; length <= 24; ++length)
    for (int round = 0; round < 200; ++round) {
      std::string a;
      for (size_t k = 0; k < length; ++k) a += pick();
      std::string b = a;
      if (length > 0 && round % 4 != 3) b[random() % length] = pick();
      if (round % 4 == 3) b.resize(random() % (length + 1));
      // The same letters in the other case where the names agree.
      for (char& c : b)
        if (round % 2 == 1 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      for (CaseSwitch sw : {CaseSwitch::Fold, CaseSwitch::Exact}) {
        ASSERT_EQ(CompareNames(a, b, sw), ByTheRule(a, b, sw)) << "length " << length << ", round " << round;
        ASSERT_EQ(CompareNames(b, a, sw), ByTheRule(b, a, sw)) << "length " << length << ", round " << round;
      }
    }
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
