#pragma once
// The character a terminal is sent for a screen byte: its code page 437 glyph,
// with the two blank codes (0 and 255, a no-break space) sent as a plain blank.
#include <cstdint>

namespace nvk {

wchar_t TerminalGlyph(uint8_t byte);

}  // namespace nvk
