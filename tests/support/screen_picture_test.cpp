// The picture comparison itself: a picture test that cannot fail would pass
// whatever the screens show.
#include "tests/support/screen_picture.h"

#include <gtest/gtest.h>

namespace nvk {
namespace {

// A small window in the top-left corner; 25 rows in all.
CellScreen Boxed() {
  CellScreen s;
  s.putText(1, 1, "\xC9\xCD\xCD\xCD\xBB", 7);
  // The escape \xBA ends at the t because t is no hex digit; a letter from a to f there would be
  // read into it.
  s.putText(2, 1, "\xBAtex\xBA", 7);
  s.putText(3, 1, "\xC8\xCD\xCD\xCD\xBC", 7);
  return s;
}

// Pads with empty rows up to ScreenRows. LiteralRows drops the opening line end and the last one,
// so neither counts as a row.
std::string Picture(const std::vector<std::string>& firstRows) {
  std::string out = "\n";
  for (int r = 0; r < ScreenRows; ++r)
    out += (r < static_cast<int>(firstRows.size()) ? firstRows[static_cast<size_t>(r)] : "") + "\n";
  return out;
}

TEST(ScreenPicture, MatchesTheWholeScreenWithoutTrailingBlanks) {
  EXPECT_TRUE(ShowsPicture(Boxed(), Picture({"╔═══╗", "║tex║", "╚═══╝"})));
  EXPECT_TRUE(ShowsPicture(Boxed(), Picture({"╔═══╗   ", "║tex║", "╚═══╝"}))) << "blanks at a row's end count for nothing";
}

TEST(ScreenPicture, NamesEveryDifferingRowAndItsFirstColumn) {
  CellScreen s = Boxed();
  s.putText(2, 3, "X", 7);
  s.putText(25, 80, "\xB0", 7);
  const ::testing::AssertionResult r = ShowsPicture(s, Picture({"╔═══╗", "║tex║", "╚═══╝"}));
  ASSERT_FALSE(r);
  const std::string message = r.message();
  EXPECT_NE(message.find("2 of 25 rows differ"), std::string::npos) << message;
  // Columns count glyphs, not bytes: ║ takes three bytes in UTF-8, yet the changed e is in column
  // 3.
  EXPECT_NE(message.find("row 2 differs from column 3:\n  expected |║tex║|\n  actual   |║tXx║|"), std::string::npos)
      << message;
  // The cell changed is in column 80, but the expected row is empty, so the comparison stops
  // before the first glyph.
  EXPECT_NE(message.find("row 25 differs from column 1:"), std::string::npos) << message;
  EXPECT_NE(message.find("25|" + std::string(79, ' ') + "░"), std::string::npos) << "the screen as shown, numbered";
}

TEST(ScreenPicture, APictureOfAnotherSizeFails) {
  std::string shortPicture = Picture({"╔═══╗", "║tex║", "╚═══╝"});
  // Row 25 is empty, so the text now ends in row 24's line end, which LiteralRows strips as the
  // closing one.
  shortPicture.pop_back();  // 24 rows
  const ::testing::AssertionResult r = ShowsPicture(Boxed(), shortPicture);
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("the picture has 24 rows"), std::string::npos) << r.message();
  // Only one closing line end is stripped, so the extra one makes a 26th row.
  EXPECT_FALSE(ShowsPicture(Boxed(), Picture({"╔═══╗", "║tex║", "╚═══╝"}) + "\n"));
}

}  // namespace
}  // namespace nvk
