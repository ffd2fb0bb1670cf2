#include "nvdb/name_abbreviation.h"

#include <array>
#include <utility>

#include "nvdb/text_convert.h"
#include "screen/platform/cp437.h"

namespace nvk::nvdb {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kAbbreviations{{
    {"INTERNATIONAL", "INTL"},
    {"REGIONAL", "RGNL"},
    {"MUNICIPAL", "MUNI"},
    {"MEMORIAL", "MEML"},
    {"COUNTY", "CO"},
    {"FIELD", "FLD"},
}};

char32_t CapitalOf(char32_t cp) {
  if (cp >= U'a' && cp <= U'z') return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;  // à to þ, not ÷
  if (cp == 0xFF) return 0x178;                                // ÿ
  if (cp == 0x131) return U'I';                                // dotless ı
  if (cp == 0x17F) return U'S';                                // long ſ
  // Latin Extended-A: capital and small letter side by side, the capital first
  // except in U+0139 to U+0148 and U+0179 to U+017E, where it comes second.
  if ((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177)) return cp & ~char32_t{1};
  if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp % 2 == 0) ? cp - 1 : cp;
  return cp;
}

bool IsCapitalLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string Capitals(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    if (const char c = utf8[i]; static_cast<unsigned char>(c) < 0x80) {
      out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
      ++i;
      continue;
    }
    const size_t start = i;
    const std::optional<char32_t> cp = DecodeUtf8(utf8, i);
    const char32_t capital = cp ? CapitalOf(*cp) : 0;
    if (!cp || capital == *cp)
      out.append(utf8, start, i - start);  // a byte that is no UTF-8 stays for the import to note
    else
      AppendUtf8(out, capital);
  }
  return out;
}

std::string ChartName(std::string_view utf8) {
  const std::string capitals = Capitals(utf8);
  std::string name;
  name.reserve(capitals.size());
  for (size_t i = 0; i < capitals.size();) {
    if (capitals[i] == ' ' || capitals[i] == '\t') {
      while (i < capitals.size() && (capitals[i] == ' ' || capitals[i] == '\t')) ++i;
      if (!name.empty() && i < capitals.size()) name += ' ';
      continue;
    }
    if (!IsCapitalLetter(capitals[i])) {
      name += capitals[i++];
      continue;
    }
    size_t end = i;
    while (end < capitals.size() && IsCapitalLetter(capitals[end])) ++end;
    std::string_view word(capitals.data() + i, end - i);
    for (const auto& [full, short_] : kAbbreviations)
      if (word == full) word = short_;
    name += word;
    i = end;
  }
  // The last word AIRPORT, when a word stands before it.
  constexpr std::string_view Airport = " AIRPORT";
  if (name.size() > Airport.size() && name.compare(name.size() - Airport.size(), Airport.size(), Airport) == 0)
    name.resize(name.size() - Airport.size());
  return name;
}

}  // namespace nvk::nvdb
