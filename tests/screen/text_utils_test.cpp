#include "screen/text_utils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "screen/platform/headless.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

using namespace std::string_literals;

TEST(TrimBlanks, ModeBitsChooseTheEndsAndKeptCharactersMoveToTheFront) {
  struct Case {
    std::string text;
    uint8_t mode;
    int length;
    std::string after;  // the whole text afterwards, characters behind the new length included
  };
  const Case cases[] = {
      {"  ab  ", 2, 4, "  ab  "},  // trailing only: leading blanks kept
      {"  ab  ", 1, 4, "ab    "},  // leading only: trailing blanks kept
      {"  ab", 1, 2, "abab"},      // the old characters stay behind the new length
      {"  ab  ", 3, 2, "abab  "},
      {"  ab  ", 0, 6, "  ab  "},
      {"  ab  ", 4, 6, "  ab  "},  // no trimming bit
      {"  ab  ", 6, 4, "  ab  "},  // only bits 0 and 1 count
      {"", 3, 0, ""},
      {"   ", 1, 0, "   "},
      {"   ", 2, 0, "   "},
      {"   ", 3, 0, "   "},
      {"\0\x01\x1f x\x20\0"s, 3, 1, "x\x01\x1f x\x20\0"s},  // codes 0 to 32 are blanks
      {"!x!", 3, 3, "!x!"},
      {"a b", 3, 3, "a b"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int length = -1;
    TrimBlanks(text, c.mode, length);
    EXPECT_EQ(length, c.length) << "\"" << c.text << "\" mode " << int{c.mode};
    EXPECT_EQ(text, c.after) << "\"" << c.text << "\" mode " << int{c.mode};
  }
}

TEST(FindField, GivesStartAndLengthOfTheNthField) {
  struct Case {
    std::string text, delimiter;
    int16_t n;
    int start, length;
  };
  const Case cases[] = {
      {"A B C", " ", 1, 1, 1},
      {"A B C", " ", 2, 3, 1},
      {"A B C", " ", 3, 5, 1},
      {"A B C", " ", 4, 6, 0},  // past the last field
      {"AB,,CDE", ",", 2, 4, 0},  // two delimiters in a row make an empty field
      {"AB,,CDE", ",", 3, 5, 3},
      {",A", ",", 1, 1, 0},
      {"A,", ",", 2, 3, 0},
      {"A,", ",", 3, 3, 0},
      {"WORD", ",", 1, 1, 4},
      {"a;b,c", ",;", 2, 5, 1},  // only the first delimiter character is used
      {"", ",", 1, 1, 0},
      {"", ",", 5, 1, 0},
      {"A B C", " ", 0, 6, 0},    // n = 0 matches no field
      {"A B C", " ", 256, 6, 0},  // n counts in a byte: 256 is 0
      {"A B C", " ", 258, 3, 1},  // and 258 is 2
      {"A B C", " ", -255, 1, 1}, // and -255 is 1
  };
  for (const Case& c : cases) {
    int start = -99, length = -99;
    FindField(c.text, c.delimiter, c.n, start, length);
    EXPECT_EQ(std::make_pair(start, length), std::make_pair(c.start, c.length))
        << "\"" << c.text << "\" by \"" << c.delimiter << "\" field " << c.n;
  }
}

TEST(FindField, EmptyDelimiterGivesLengthMinusOneAndLeavesStart) {
  int start = 42, length = 0;
  FindField("A B", "", 1, start, length);
  EXPECT_EQ(length, -1);
  EXPECT_EQ(start, 42);
}

TEST(FileExists, FindsReadableFilesByTheirZeroEndedName) {
  ScratchDir dir;
  std::ofstream(dir.path() / "PARM.OVL") << "x";
  std::filesystem::create_directories(dir.path() / "DATA");
  HeadlessPlatform pc(dir.path());
  struct Case {
    std::string name;
    bool found;
  };
  const Case cases[] = {
      {"PARM.OVL\0"s, true},   {"PARM.OVL\0\0"s, true}, {"PARM.OVL", true},
      {"parm.ovl\0"s, true},   {"NOPE.OVL\0"s, false},  {"DATA\0"s, false},  // a directory is not found
      {"\0"s, false},          {"X:\\PARM.OVL\0"s, false},                    // a bad path
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(pc, c.name), c.found) << c.name.c_str();
}

TEST(UpperCaseLetters, OnlyAToZChange) {
  // The bytes next to both ends of a to z, and code page 437 letters (0x81 u
  // with diaeresis, 0xA4 n with tilde), stay as they are.
  std::string text = "`az{AZ@[\x81\xA4 9";
  UpperCaseLetters(text);
  EXPECT_EQ(text, "`AZ{AZ@[\x81\xA4 9");
  EXPECT_EQ(UpperCaseLetter('m'), 'M');
  EXPECT_EQ(UpperCaseLetter('\xE1'), '\xE1');
}

}  // namespace
}  // namespace nvk
