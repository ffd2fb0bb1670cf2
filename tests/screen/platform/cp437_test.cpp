/*
 * Checks the conversion between code page 437 bytes and Unicode, first glyph by glyph, then over
 * whole strings in both directions.
 */
#include "screen/platform/cp437.h"

#include <gtest/gtest.h>

namespace nvk {
namespace {

TEST(Cp437, GlyphsOfTheCharactersTheProgramsDraw) {
  struct Case {
    int byte;
    char32_t glyph;
  };
  const Case cases[] = {{0, U' '},     {16, U'►'},   {17, U'◄'},   {24, U'↑'},     {25, U'↓'},   {26, U'→'},
                        {27, U'←'},    {65, U'A'},   {127, U'⌂'},  {176, U'░'},    {179, U'│'},  {186, U'║'},
                        {187, U'╗'},   {188, U'╝'},  {196, U'─'},  {200, U'╚'},    {201, U'╔'},  {205, U'═'},
                        {217, U'┘'},   {219, U'█'},  {220, U'▄'},  {255, U'\u00A0'}, {130, U'é'}, {225, U'ß'}};
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.byte)), c.glyph) << c.byte;
}

TEST(Cp437, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  // Byte 0 is left out because it shows as a blank, just as byte 32 does, and so could not come
  // back as itself.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(all)), all);
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
  // A character with no byte in the code page turns into a question mark.
  EXPECT_EQ(Utf8ToCp437("€"), "?");
}

}  // namespace
}  // namespace nvk
