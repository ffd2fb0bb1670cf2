#pragma once
// Code page 437, the PC character set, as Unicode: one table for the screen,
// the printer and the tests.
#include <cstdint>
#include <string>
#include <string_view>

namespace nvk {

// The Unicode code point of the glyph a PC shows for the byte (0 and 255 are blanks).
char32_t Cp437ToUnicode(uint8_t byte);
void AppendUtf8(std::string& out, char32_t codePoint);
// Every byte as its glyph in UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);
// The byte whose glyph is the code point, or -1 (for tests that write expected screens as UTF-8).
int UnicodeToCp437(char32_t codePoint);
// UTF-8 text back to code page 437 bytes; characters outside the table become '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace nvk
