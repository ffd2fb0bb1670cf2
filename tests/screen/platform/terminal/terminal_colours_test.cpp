/*
 * Checks how PC text attributes become terminal colour pairs and cell flags with sixteen colours,
 * with eight, and in monochrome. Tests that judge drawn colours go through Draw, which joins the
 * two halves of the mapping: PairsOfMode says which colours a pair number holds, StyleOfAttribute
 * says which pair and flags a cell takes. Both have to be asked with the same mode and Bit7
 * setting, or the pair numbers need not belong together. The loops over 256 attributes compute
 * what they expect from the attribute's bits; the tables pin chosen values by hand.
 */
#include "screen/platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <map>

namespace nvk {
namespace {

// Terminal colour numbers (ANSI order).
constexpr int Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6, White = 7;

TEST(TerminalColours, PcOrderBecomesAnsiOrder) {
  // PC numbers hold blue in bit 0 and red in bit 2, ANSI numbers the reverse. So PC 1 becomes 4
  // and 3 becomes 6, while 0, 2, 5 and 7 stay. The bright bit 8 is carried over: PC 9 becomes 12.
  const int expected[16] = {Black, Blue, Green, Cyan, Red, Magenta, Yellow, White,
                            8 + Black, 8 + Blue, 8 + Green, 8 + Cyan, 8 + Red, 8 + Magenta, 8 + Yellow, 8 + White};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColourOfPc(pc), expected[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, ModeFollowsWhatTheTerminalOffers) {
  struct Case {
    const char* terminal;
    int colours, pairs;
    ColourMode mode;
  };
  // The number of pairs counts as much as the number of colours: 16 colours with 64 pairs drop to
  // Eight, and 8 colours with 32 pairs drop to Mono. 256 colours bring nothing beyond Sixteen.
  const Case cases[] = {
      {"xterm-256color / tmux-256color", 256, 65536, ColourMode::Sixteen},
      {"16 colours, 256 pairs", 16, 256, ColourMode::Sixteen},
      {"16 colours but only 64 pairs", 16, 64, ColourMode::Eight},
      {"screen, xterm", 8, 64, ColourMode::Eight},
      {"8 colours, too few pairs", 8, 32, ColourMode::Mono},
      {"vt100", 0, 0, ColourMode::Mono},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseColourMode(c.colours, c.pairs), c.mode) << c.terminal;
}

// The colours a cell is drawn in: the pair's colours looked up in the pairs
// the mode defines, plus bold.
struct Drawn {
  int fg, bg;
  bool bold, dim, blink, hidden;
};

Drawn Draw(uint8_t attribute, ColourMode mode, Bit7 bit7 = Bit7::Blink) {
  std::map<int, PairColours> pairs;
  for (const PairColours& p : PairsOfMode(mode, bit7)) pairs[p.pair] = p;
  const CellStyle s = StyleOfAttribute(attribute, mode, bit7);
  auto it = pairs.find(s.pair);
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
  // and the next line keeps the end iterator from being dereferenced. The caller then gets zeros:
  // black on black without flags.
  EXPECT_NE(it, pairs.end()) << "attribute " << int(attribute) << " uses pair " << s.pair << ", which is not defined";
  if (it == pairs.end()) return {};
  return {it->second.foreground, it->second.background, s.bold, s.dim, s.blink, s.hideGlyph};
}

TEST(TerminalColours, SixteenColoursShowEveryAttributeExactly) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int a = 0; a < 256; ++a) {
    const Drawn d = Draw(static_cast<uint8_t>(a), ColourMode::Sixteen);
    // Bits 0 to 3 are the foreground, 4 to 6 the background and bit 7 blinks. Attribute 0x9F gives
    // foreground 15, background 1 (ANSI 4) and blink.
    EXPECT_EQ(d.fg, AnsiColourOfPc(a & 15)) << a;
    EXPECT_EQ(d.bg, AnsiColourOfPc((a >> 4) & 7)) << a;
    EXPECT_FALSE(d.bold) << a;
    EXPECT_EQ(d.blink, (a & 0x80) != 0) << a;
  }
}

TEST(TerminalColours, BitSevenCanBrightenTheBackgroundInstead) {
  for (int a = 0; a < 256; ++a) {
    // Bit 7 now adds 8 to the background instead of blinking. For 0x9F that is 1 + 8 = 9, ANSI 12
    // with sixteen colours; with eight, 9 & 7 = 1 gives ANSI 4.
    const int background = ((a >> 4) & 7) + ((a & 0x80) != 0 ? 8 : 0);
    const Drawn sixteen = Draw(static_cast<uint8_t>(a), ColourMode::Sixteen, Bit7::BrightBackground);
    EXPECT_EQ(sixteen.fg, AnsiColourOfPc(a & 15)) << a;
    EXPECT_EQ(sixteen.bg, AnsiColourOfPc(background)) << a;
    EXPECT_FALSE(sixteen.blink) << a;
    const Drawn eight = Draw(static_cast<uint8_t>(a), ColourMode::Eight, Bit7::BrightBackground);
    EXPECT_EQ(eight.bg, AnsiColourOfPc(background & 7)) << "eight colours: the dark counterpart, " << a;
    EXPECT_FALSE(eight.blink) << a;
  }
  // The same attribute under the default Bit7::Blink blinks and is not reversed, as the monochrome
  // table below expects.
  const CellStyle mono = StyleOfAttribute(0x87, ColourMode::Mono, Bit7::BrightBackground);
  EXPECT_TRUE(mono.reverse) << "a bright black background is lit";
  EXPECT_FALSE(mono.blink);
  EXPECT_FALSE(mono.hideGlyph);
  // Bright backgrounds need 128 pairs more; a terminal without them gets eight colours.
  EXPECT_EQ(ChooseColourMode(256, 65536, Bit7::BrightBackground), ColourMode::Sixteen);
  EXPECT_EQ(ChooseColourMode(16, 256, Bit7::BrightBackground), ColourMode::Eight);
  for (const PairColours& p : PairsOfMode(ColourMode::Sixteen, Bit7::BrightBackground)) EXPECT_LT(p.pair, 273);
}

TEST(TerminalColours, EightColoursShowBrightForegroundsBold) {
  for (int a = 0; a < 256; ++a) {
    const int fg = a & 15, bg = (a >> 4) & 7;
    const Drawn d = Draw(static_cast<uint8_t>(a), ColourMode::Eight);
    EXPECT_EQ(d.blink, (a & 0x80) != 0) << a;
    EXPECT_EQ(d.bg, AnsiColourOfPc(bg)) << a;
    // Skips 0x00, 0x08, 0x80 and 0x88. Their blink and background have already been checked above,
    // since those hold for them too.
    if (bg == 0 && (fg & 7) == 0) continue;  // black on black: no pair of its own (below)
    EXPECT_EQ(d.fg, AnsiColourOfPc(fg & 7)) << a;
    EXPECT_EQ(d.bold, fg >= 8) << a;
    EXPECT_FALSE(d.hidden) << a;
  }
  const Drawn blackOnBlack = Draw(0x00, ColourMode::Eight);
  EXPECT_TRUE(blackOnBlack.hidden);
  EXPECT_EQ(blackOnBlack.bg, Black);
  // Dark grey reduces to black in eight colours and would vanish like 0x00. It is drawn as dim
  // white on black instead, so the text stays readable.
  const Drawn darkGrey = Draw(0x08, ColourMode::Eight);
  EXPECT_FALSE(darkGrey.hidden);
  EXPECT_TRUE(darkGrey.dim);
  EXPECT_EQ(darkGrey.fg, White);
  EXPECT_EQ(darkGrey.bg, Black);
}

TEST(TerminalColours, EightColourPairsFitThe64OfScreen) {
  // Eight foregrounds by eight backgrounds make 64 combinations, but the numbers 1 to 63 give one
  // pair fewer. That is why black on black has to do without its own.
  for (const PairColours& p : PairsOfMode(ColourMode::Eight)) {
    EXPECT_GT(p.pair, 0) << "pair 0 is the terminal's own and cannot be set";
    EXPECT_LT(p.pair, 64);
  }
}

TEST(TerminalColours, SelectedAttributes) {
  struct Case {
    uint8_t attribute;
    ColourMode mode;
    int fg, bg;
    bool bold, blink;
  };
  // The same attribute appears in both modes to show where brightness goes: 0x4E has foreground
  // 14, which is ANSI 8 + 3 with sixteen colours, but ANSI 3 plus bold with eight.
  const Case cases[] = {
      {0x1F, ColourMode::Sixteen, 8 + White, Blue, false, false},   // bright white on blue
      {0x9F, ColourMode::Sixteen, 8 + White, Blue, false, true},    // the same, blinking
      {0x4E, ColourMode::Sixteen, 8 + Yellow, Red, false, false},   // yellow on red
      {0x36, ColourMode::Sixteen, Yellow, Cyan, false, false},      // brown on cyan
      {0x1F, ColourMode::Eight, White, Blue, true, false},
      {0x4E, ColourMode::Eight, Yellow, Red, true, false},
      {0x71, ColourMode::Eight, Blue, White, false, false},
      {0xF0, ColourMode::Eight, Black, White, false, true},
  };
  for (const Case& c : cases) {
    const Drawn d = Draw(c.attribute, c.mode);
    EXPECT_EQ(d.fg, c.fg) << int(c.attribute);
    EXPECT_EQ(d.bg, c.bg) << int(c.attribute);
    EXPECT_EQ(d.bold, c.bold) << int(c.attribute);
    EXPECT_EQ(d.blink, c.blink) << int(c.attribute);
  }
}

TEST(TerminalColours, MonochromeUsesInverseBoldAndBlink) {
  struct Case {
    uint8_t attribute;
    bool reverse, bold, blink, hidden;
  };
  // A lit background reverses the cell and a bright foreground makes it bold. Where both colours
  // are alike, as in 0x00 and 0x77, the glyph is hidden, because without colour it would otherwise
  // show.
  const Case cases[] = {
      {0x07, false, false, false, false}, {0x0F, false, true, false, false}, {0x70, true, false, false, false},
      {0x87, false, false, true, false},  {0x00, false, false, false, true},  {0x77, true, false, false, true},
  };
  for (const Case& c : cases) {
    const CellStyle s = StyleOfAttribute(c.attribute, ColourMode::Mono);
    EXPECT_EQ(s.pair, 0) << int(c.attribute);
    EXPECT_EQ(s.reverse, c.reverse) << int(c.attribute);
    EXPECT_EQ(s.bold, c.bold) << int(c.attribute);
    EXPECT_EQ(s.blink, c.blink) << int(c.attribute);
    EXPECT_EQ(s.hideGlyph, c.hidden) << int(c.attribute);
  }
}

TEST(TerminalColours, BorderIsPaintedInItsColour) {
  std::map<int, PairColours> sixteen, eight;
  for (const PairColours& p : PairsOfMode(ColourMode::Sixteen)) sixteen[p.pair] = p;
  for (const PairColours& p : PairsOfMode(ColourMode::Eight)) eight[p.pair] = p;
  for (int c = 0; c < 16; ++c) {
    const CellStyle s16 = StyleOfBorder(c, ColourMode::Sixteen);
    // The lookup below uses operator[], which adds a default entry for a missing pair. Without
    // this check an undefined pair could pass for a black border.
    ASSERT_TRUE(sixteen.count(s16.pair)) << c;
    EXPECT_EQ(sixteen[s16.pair].background, AnsiColourOfPc(c)) << "border " << c;
    const CellStyle s8 = StyleOfBorder(c, ColourMode::Eight);
    ASSERT_TRUE(eight.count(s8.pair)) << c;
    EXPECT_EQ(eight[s8.pair].background, AnsiColourOfPc(c & 7)) << "border " << c;
  }
  EXPECT_FALSE(StyleOfBorder(0, ColourMode::Mono).reverse);
  EXPECT_TRUE(StyleOfBorder(7, ColourMode::Mono).reverse);
}

}  // namespace
}  // namespace nvk
