#include "nvdb/text_convert.h"

#include <optional>

#include "screen/platform/cp437.h"

namespace nvk::nvdb {

namespace {

// The letter under the accent for U+00C0 to U+017F; '?' where there is none.
constexpr std::string_view kLatinBase =
    "AAAAAAACEEEEIIII"  // U+00C0
    "DNOOOOO?OUUUUY?s"  // U+00D0
    "aaaaaaaceeeeiiii"  // U+00E0
    "dnooooo?ouuuuy?y"  // U+00F0
    "AaAaAaCcCcCcCcDd"  // U+0100
    "DdEeEeEeEeEeGgGg"  // U+0110
    "GgGgHhHhIiIiIiIi"  // U+0120
    "IiIiJjKkkLlLlLlL"  // U+0130
    "lLlNnNnNnnNnOoOo"  // U+0140
    "OoOoRrRrRrSsSsSs"  // U+0150
    "SsTtTtTtUuUuUuUu"  // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170

char NearestCharacter(char32_t cp) {
  if (cp >= 0xC0 && cp < 0xC0 + kLatinBase.size()) return kLatinBase[cp - 0xC0];
  switch (cp) {
    case U'\u2018': case U'\u2019': case U'\u201A': case U'\u2032': return '\'';
    case U'\u201C': case U'\u201D': case U'\u201E': case U'\u2033': return '"';
    case U'\u2010': case U'\u2011': case U'\u2012': case U'\u2013': case U'\u2014': case U'\u2212': return '-';
    default: return '?';
  }
}

}  // namespace

std::optional<char32_t> DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  size_t len = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1Fu; least = 0x80; }
  else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0Fu; least = 0x800; }
  else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07u; least = 0x10000; }
  else { ++i; return std::nullopt; }
  if (i + len > s.size()) { ++i; return std::nullopt; }
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) { ++i; return std::nullopt; }
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return std::nullopt; }
  i += len;
  return cp;
}

Cp437Text Utf8ToCp437Nearest(std::string_view utf8) {
  Cp437Text out;
  out.bytes.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // Printable ASCII is the same byte in code page 437: a run of it at once.
    size_t run = i;
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) >= 0x20 && static_cast<unsigned char>(utf8[run]) < 0x7F)
      ++run;
    if (run > i) {
      out.bytes.append(utf8, i, run - i);
      i = run;
      continue;
    }
    const size_t start = i;
    const std::optional<char32_t> cp = DecodeUtf8(utf8, i);
    // Control characters have glyphs on the PC screen, but a data file never holds them
    // as text: they are no form of a typed character.
    const int byte = (cp && *cp >= 0x20 && *cp != 0x7F) ? UnicodeToCp437(*cp) : -1;
    if (byte >= 0) {
      out.bytes += static_cast<char>(byte);
      continue;
    }
    const char stored = cp ? NearestCharacter(*cp) : '?';
    out.bytes += stored;
    out.replaced.push_back({std::string(utf8.substr(start, i - start)), stored});
  }
  return out;
}

std::string QuotedText(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out = "\"";
  const auto escapeByte = [&](unsigned char b) {
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const size_t start = i;
    const std::optional<char32_t> cp = DecodeUtf8(text, i);
    if (!cp) {
      escapeByte(static_cast<unsigned char>(text[start]));
      continue;
    }
    switch (*cp) {
      case U'"': out += "\\\""; continue;
      case U'\\': out += "\\\\"; continue;
      case U'\t': out += "\\t"; continue;
      case U'\n': out += "\\n"; continue;
      case U'\r': out += "\\r"; continue;
      default: break;
    }
    // C0, DEL and C1 controls: a terminal may act on any of them.
    if (*cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0)) {
      for (size_t k = start; k < i; ++k) escapeByte(static_cast<unsigned char>(text[k]));
      continue;
    }
    out.append(text, start, i - start);
  }
  out += '"';
  return out;
}

}  // namespace nvk::nvdb
