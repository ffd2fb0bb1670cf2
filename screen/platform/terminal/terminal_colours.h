#pragma once
// PC attribute bytes as terminal colour pairs and video attributes. Pure: the
// screen presenter turns the result into curses calls.
#include <cstdint>
#include <vector>

namespace nvk {

// How many colours the terminal gives us to work with.
enum class ColourMode {
  Mono,     // no colours (or too few pairs): reverse, bold and blink only
  Eight,    // 8 colours: bright foregrounds drawn bold
  Sixteen,  // 16 or more colours and enough pairs for 16 x 8 plus the border
};

// What bit 7 of an attribute byte means, as the PC's adapter can be set.
enum class Bit7 {
  Blink,             // the character blinks (the PC's default)
  BrightBackground,  // the background is one of the bright eight; nothing blinks
};

// The mode the terminal's colours and pairs allow; bright backgrounds need
// pairs for all 16 backgrounds in the sixteen-colour mode.
ColourMode ChooseColourMode(int colours, int pairs, Bit7 bit7 = Bit7::Blink);

// The ANSI colour number of a PC colour 0 to 15 (PC order swaps red and blue,
// and cyan with brown/yellow).
int AnsiColourOfPc(int pcColour);

struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  bool hideGlyph = false;  // the glyph would not be visible; draw a blank
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of a cell with this attribute byte: bits 0-3 foreground, 4-6
// background, 7 blink or the background's bright bit. With only eight colours
// a bright background is drawn as its dark counterpart.
CellStyle StyleOfAttribute(uint8_t attribute, ColourMode mode, Bit7 bit7 = Bit7::Blink);
// The style of the margin around the 80 x 25 screen (blanks) in the border colour 0 to 15.
CellStyle StyleOfBorder(int colour, ColourMode mode);

struct PairColours {
  int pair;
  int foreground;  // terminal colour numbers
  int background;
};
// The pairs to define at start-up for the mode.
std::vector<PairColours> PairsOfMode(ColourMode mode, Bit7 bit7 = Bit7::Blink);

}  // namespace nvk
