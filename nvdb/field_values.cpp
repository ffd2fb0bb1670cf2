#include "nvdb/field_values.h"

#include <algorithm>

#include "screen/platform/cp437.h"
#include "screen/text_utils.h"

namespace nvk::nvdb {

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

Cp437Text StoredValue(std::string_view utf8, int width) {
  Cp437Text text = Utf8ToCp437Nearest(Trimmed(utf8));
  UpperCaseLetters(text.bytes);
  for (Cp437Text::Replacement& r : text.replaced) r.storedAs = UpperCaseLetter(r.storedAs);
  if (text.bytes.size() > static_cast<size_t>(width)) {
    text.bytes.resize(static_cast<size_t>(width));
    text.cut = true;
  }
  // Cutting may leave blanks at the end, which the export would not give back.
  while (!text.bytes.empty() && text.bytes.back() == ' ') text.bytes.pop_back();
  return text;
}

std::string ExportedValue(std::string_view stored) {
  if (!stored.empty() && stored.front() == db::EmptyMarkerByte) return {};
  // A slot never written holds zeros; they stand for blanks as well.
  while (!stored.empty() && (stored.back() == ' ' || stored.back() == '\0')) stored.remove_suffix(1);
  // Printable ASCII is the same in code page 437 and UTF-8.
  if (std::all_of(stored.begin(), stored.end(), [](char c) { return c >= 32 && c < 127; })) return std::string(stored);
  return Cp437ToUtf8(stored);
}

int ParseNumberColumn(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 4) return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return IsRecordNumber(value) ? value : 0;
}

}  // namespace nvk::nvdb
