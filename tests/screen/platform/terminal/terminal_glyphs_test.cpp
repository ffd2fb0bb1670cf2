/*
 * Checks that each of the 256 byte values maps to a character one column wide, and that chosen
 * bytes give the expected blanks, letters, arrows, lines and blocks.
 */
#include "screen/platform/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace nvk {
namespace {

TEST(TerminalGlyphs, EveryByteIsOneColumnWideInUtf8) {
  // Curses lays out cells by wcwidth; a glyph of another width would shift
  // the rest of its row.
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // Copied because the next setlocale call may overwrite the string the pointer refers to.
  const std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // wcwidth gives -1 for an unprintable character, so a control code passed through unchanged
  // fails here too.
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(::wcwidth(TerminalGlyph(static_cast<uint8_t>(b))), 1) << "byte " << b;
  std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(TerminalGlyphs, SelectedGlyphs) {
  struct Case {
    uint8_t byte;
    wchar_t glyph;
  };
  const Case cases[] = {
      {0, L' '},        {255, L' '},      {'A', L'A'},      {16, L'\u25BA'}, {17, L'\u25C4'}, {24, L'\u2191'},
      {25, L'\u2193'},  {26, L'\u2192'},  {27, L'\u2190'},  {176, L'\u2591'}, {201, L'\u2554'}, {205, L'\u2550'},
      {219, L'\u2588'}, {220, L'\u2584'}, {196, L'\u2500'}, {179, L'\u2502'},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalGlyph(c.byte), c.glyph) << int(c.byte);
}

}  // namespace
}  // namespace nvk
