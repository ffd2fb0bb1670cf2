#pragma once
// Whole screens as pictures: the 80 x 25 cells rendered as UTF-8 through the
// code page 437 table, one line per row, compared with a literal in the test:
//
//   EXPECT_TRUE(ShowsPicture(screen, R"(
//   ╔═══╗
//   ║tex║
//   ╚═══╝
//   ...25 lines in all...
//   )"));
//
// Blanks at the end of a row are left out on both sides, so a literal needs
// none and an editor that trims them changes nothing. The picture shows
// characters only; colours and the cursor stay with the fragment tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "screen/platform/cell_screen.h"

namespace nvk {

namespace picture_detail {

inline std::string TrimmedRight(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// The code points of a UTF-8 row, one per screen cell.
inline std::vector<std::string> Glyphs(const std::string& row) {
  std::vector<std::string> glyphs;
  for (size_t i = 0; i < row.size();) {
    size_t n = 1;
    const auto lead = static_cast<unsigned char>(row[i]);
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    glyphs.push_back(row.substr(i, n));
    i += n;
  }
  return glyphs;
}

// 1-based column of the first cell where the rows differ.
inline size_t FirstDifference(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> e = Glyphs(expected), a = Glyphs(actual);
  size_t col = 0;
  while (col < e.size() && col < a.size() && e[col] == a[col]) ++col;
  return col + 1;
}

}  // namespace picture_detail

// The screen's 25 rows as UTF-8, each without its trailing blanks.
inline std::vector<std::string> PictureRows(const CellScreen& s) {
  std::vector<std::string> rows;
  for (int r = 1; r <= ScreenRows; ++r) rows.push_back(picture_detail::TrimmedRight(s.rowText(r)));
  return rows;
}

// The rows of a picture literal. A raw literal opens with a line end after
// R"( and may close with one before )": neither is a row.
inline std::vector<std::string> LiteralRows(std::string_view literal) {
  if (!literal.empty() && literal.front() == '\n') literal.remove_prefix(1);
  if (!literal.empty() && literal.back() == '\n') literal.remove_suffix(1);
  std::vector<std::string> rows;
  size_t at = 0;
  for (;;) {
    const size_t end = literal.find('\n', at);
    rows.push_back(picture_detail::TrimmedRight(std::string(literal.substr(at, end - at))));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return rows;
}

// Whether the screen shows the picture; on failure the message names every row
// that differs (the expected and the actual line, and the first column where
// they part) and then shows the whole screen with its row numbers.
inline ::testing::AssertionResult ShowsPicture(const CellScreen& s, std::string_view picture) {
  const std::vector<std::string> expected = LiteralRows(picture);
  if (expected.size() != static_cast<size_t>(ScreenRows))
    return ::testing::AssertionFailure() << "the picture has " << expected.size() << " rows; a screen has " << ScreenRows;
  const std::vector<std::string> actual = PictureRows(s);
  std::ostringstream out;
  int differing = 0;
  for (size_t r = 0; r < expected.size(); ++r) {
    if (expected[r] == actual[r]) continue;
    ++differing;
    out << "row " << r + 1 << " differs from column " << picture_detail::FirstDifference(expected[r], actual[r])
        << ":\n  expected |" << expected[r] << "|\n  actual   |" << actual[r] << "|\n";
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  out << "the screen as shown:\n";
  for (size_t r = 0; r < actual.size(); ++r) out << (r + 1 < 10 ? " " : "") << r + 1 << "|" << actual[r] << "\n";
  return ::testing::AssertionFailure() << differing << " of " << ScreenRows << " rows differ\n" << out.str();
}

}  // namespace nvk
