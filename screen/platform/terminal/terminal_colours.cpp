#include "screen/platform/terminal/terminal_colours.h"

namespace nvk {

namespace {

// Sixteen: pair 1 + bg * 16 + fg for the 128 cell colours on the dark
// backgrounds, then 16 border pairs, then (bright backgrounds only) 128 more
// for the bright backgrounds 8 to 15.
constexpr int SixteenCellPairs = 128;
constexpr int SixteenBorderBase = 1 + SixteenCellPairs;
constexpr int SixteenPairsNeeded = SixteenBorderBase + 16;
constexpr int SixteenBrightBase = SixteenPairsNeeded;
constexpr int SixteenBrightPairsNeeded = SixteenBrightBase + SixteenCellPairs;
// Eight: pair bg * 8 + fg. Pair 0 is the terminal's own default and cannot be
// set, so black on black has no pair; it needs none, since its glyph is not
// visible (dark grey on black becomes dim light grey).
constexpr int EightPairsNeeded = 64;
constexpr int LightGrey = 7;

int EightPair(int fg, int bg) { return bg * 8 + fg; }

}  // namespace

ColourMode ChooseColourMode(int colours, int pairs, Bit7 bit7) {
  const int sixteenNeeds = bit7 == Bit7::BrightBackground ? SixteenBrightPairsNeeded : SixteenPairsNeeded;
  if (colours >= 16 && pairs >= sixteenNeeds) return ColourMode::Sixteen;
  if (colours >= 8 && pairs >= EightPairsNeeded) return ColourMode::Eight;
  return ColourMode::Mono;
}

int AnsiColourOfPc(int pcColour) {
  static constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return ansi[pcColour & 7] + (pcColour & 8);
}

CellStyle StyleOfAttribute(uint8_t attribute, ColourMode mode, Bit7 bit7) {
  const int fg = attribute & 15;
  int bg = (attribute >> 4) & 7;
  const bool bit7Set = (attribute & 0x80) != 0;
  CellStyle s;
  s.blink = bit7Set && bit7 == Bit7::Blink;
  const bool brightBackground = bit7Set && bit7 == Bit7::BrightBackground;
  switch (mode) {
    case ColourMode::Sixteen:
      s.pair = brightBackground ? SixteenBrightBase + bg * 16 + fg : 1 + bg * 16 + fg;
      break;
    case ColourMode::Eight:
      if (fg == 0 && bg == 0) {
        s.pair = EightPair(LightGrey, 0);
        s.hideGlyph = true;
      } else if (fg == 8 && bg == 0) {
        s.pair = EightPair(LightGrey, 0);
        s.dim = true;
      } else {
        s.pair = EightPair(fg & 7, bg);
        s.bold = fg >= 8;
      }
      break;
    case ColourMode::Mono:
      // As on a monochrome adapter: a lit background is inverse video.
      if (brightBackground) bg += 8;
      s.reverse = bg != 0;
      s.bold = fg >= 8;
      s.hideGlyph = (fg & 7) == bg && fg < 8;
      break;
  }
  return s;
}

CellStyle StyleOfBorder(int colour, ColourMode mode) {
  colour &= 15;
  switch (mode) {
    case ColourMode::Sixteen: return CellStyle{.pair = SixteenBorderBase + colour};
    case ColourMode::Eight: {
      const int bg = colour & 7;
      return CellStyle{.pair = EightPair(bg == LightGrey ? 0 : LightGrey, bg)};
    }
    case ColourMode::Mono: break;
  }
  return CellStyle{.reverse = (colour & 7) != 0};
}

std::vector<PairColours> PairsOfMode(ColourMode mode, Bit7 bit7) {
  std::vector<PairColours> pairs;
  if (mode == ColourMode::Sixteen) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) pairs.push_back({1 + bg * 16 + fg, AnsiColourOfPc(fg), AnsiColourOfPc(bg)});
    for (int c = 0; c < 16; ++c) pairs.push_back({SixteenBorderBase + c, AnsiColourOfPc(LightGrey), AnsiColourOfPc(c)});
    if (bit7 == Bit7::BrightBackground)
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg)
          pairs.push_back({SixteenBrightBase + bg * 16 + fg, AnsiColourOfPc(fg), AnsiColourOfPc(bg + 8)});
  } else if (mode == ColourMode::Eight) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (EightPair(fg, bg) != 0) pairs.push_back({EightPair(fg, bg), AnsiColourOfPc(fg), AnsiColourOfPc(bg)});
  }
  return pairs;
}

}  // namespace nvk
