#include "screen/platform/pc_keys.h"

#include <cctype>
#include <cstring>

namespace nvk {

namespace {
constexpr int FirstFunctionKeyText = FunctionKeyCode(1);
constexpr int LastFunctionKeyText = FunctionKeyCode(9);
constexpr int F1ScanCode = 59;
}  // namespace

int ScanCodeOfCharacter(int ch) {
  // Rows of the US keyboard with their first scan codes.
  struct Row { const char* plain; const char* shifted; int firstScan; };
  static constexpr Row rows[] = {
      {"1234567890-=", "!@#$%^&*()_+", 2},
      {"qwertyuiop[]", "QWERTYUIOP{}", 16},
      {"asdfghjkl;'`", "ASDFGHJKL:\"~", 30},
      {"\\zxcvbnm,./", "|ZXCVBNM<>?", 43},
  };
  switch (ch) {
    case 27: return 1;
    case 8: return 14;
    case 9: return 15;
    case 13: return 28;
    case 32: return 57;
    default: break;
  }
  if (ch >= 1 && ch <= 26) return ScanCodeOfCharacter('a' + ch - 1);  // Ctrl+letter
  for (const Row& r : rows) {
    if (const char* p = std::strchr(r.plain, ch); p && ch) return r.firstScan + static_cast<int>(p - r.plain);
    if (const char* p = std::strchr(r.shifted, ch); p && ch) return r.firstScan + static_cast<int>(p - r.shifted);
  }
  return 0;
}

std::string AltKeyOfCharacter(int ch) {
  constexpr int FirstAltDigit = 120;  // Alt+1; Alt+0 is 129, then Alt+- and Alt+=
  static constexpr char digitRow[] = "1234567890-=";
  static constexpr char digitRowShifted[] = "!@#$%^&*()_+";
  if (ch < 32 || ch > 126) return {};
  if (ch == ' ') return CharKey(' ');
  for (const char* row : {digitRow, digitRowShifted})
    if (const char* p = std::strchr(row, ch)) return ExtendedKey(static_cast<uint8_t>(FirstAltDigit + (p - row)));
  const int scanCode = ScanCodeOfCharacter(ch);
  return scanCode == 0 ? std::string() : ExtendedKey(static_cast<uint8_t>(scanCode));
}

KeyCodes CodesOfKeyText(const std::string& keyText) {
  if (keyText.empty()) return {};
  const int first = static_cast<uint8_t>(keyText[0]);
  if (first == 0 && keyText.size() >= 2) return {0, static_cast<uint8_t>(keyText[1])};
  // F1 to F9 have their one-character texts only in the non-waiting read; the
  // keyboard service reports them as the extended keys they are (F1 is 0, 59).
  if (first >= FirstFunctionKeyText && first <= LastFunctionKeyText)
    return {0, F1ScanCode + (first - FirstFunctionKeyText)};
  return {first, ScanCodeOfCharacter(first)};
}

}  // namespace nvk
