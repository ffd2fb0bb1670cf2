#include "screen/stripblk/stripblk.h"

#include <gtest/gtest.h>

namespace nvk {
namespace {

using namespace std::string_literals;

TEST(STRIPBLK, DropsBlanksFromBothEndsOfTextsOfTwoOrMoreCharacters) {
  struct Case {
    std::string text, result;
  };
  const Case cases[] = {
      {" ", " "},                 // a single blank stays
      {"\t", "\t"},
      {"  ", ""},
      {"  WORD  ", "WORD"},
      {"  TWO WORDS ", "TWO WORDS"},  // blanks inside stay
      {"AB", "AB"},
      {"x", "x"},
      {"", ""},
      {"\0\x01 A\x1f\0"s, "A"},  // every code up to 32 is a blank
      {"!A!", "!A!"},
      {"A\xff", "A\xff"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    STRIPBLK(text);
    EXPECT_EQ(text, c.result) << "\"" << c.text << "\"";
  }
}

}  // namespace
}  // namespace nvk
