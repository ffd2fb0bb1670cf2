/*
 * Settles the two blanks before converting other bytes.
 */
#include "screen/platform/terminal/terminal_glyphs.h"

#include "screen/platform/cp437.h"

namespace nvk {

wchar_t TerminalGlyph(uint8_t byte) {
  if (byte == 0 || byte == 255) return L' ';
  // Code page 437 glyphs fit in 16 bits, so the cast keeps them whole.
  return static_cast<wchar_t>(Cp437ToUnicode(byte));
}

}  // namespace nvk
