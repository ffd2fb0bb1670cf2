/*
 * Translates between screen bytes and UTF-8 by way of Unicode code points. Going out, a byte picks
 * its glyph from two tables or stands for itself as ASCII, and the code point is then encoded;
 * coming back, a sequence is decoded and the same mapping is searched in reverse, so there is no
 * second table to keep in step.
 */
#include "screen/platform/cp437.h"

#include <array>

namespace nvk {

namespace {
// Glyphs of the bytes 0 to 31 and 127 to 255; 32 to 126 are ASCII.
constexpr char32_t kLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
// Entry 0 is byte 127, so byte b is at b - 127 and byte 255 at 128.
constexpr char32_t kHigh[129] = {
    U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};
}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  return kHigh[byte - 127];
}

// The lead byte carries the length and the top bits, each further byte six bits: U+2550 becomes E2
// 95 90.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(b)));
  return out;
}

int UnicodeToCp437(char32_t cp) {
  // The ASCII shortcut also settles the blank: bytes 0 and 32 both show U+0020, and a search from
  // 0 would return 0.
  if (cp >= 32 && cp < 127) return static_cast<int>(cp);
  for (int b = 0; b < 256; ++b)
    if (Cp437ToUnicode(static_cast<uint8_t>(b)) == cp) return b;
  return -1;
}

std::string Utf8ToCp437(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    char32_t cp = b0;
    size_t len = 1;
    if (b0 >= 0xF0) { cp = b0 & 0x07; len = 4; }
    else if (b0 >= 0xE0) { cp = b0 & 0x0F; len = 3; }
    else if (b0 >= 0xC0) { cp = b0 & 0x1F; len = 2; }
    // The bound on i + k keeps a sequence cut off at the end of the text from reading past it. For
    // C3 A9, 3 shifted left by 6 plus 41 gives 233, é, which is byte 130.
    for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
    i += len;
    const int b = UnicodeToCp437(cp);
    out += static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

}  // namespace nvk
