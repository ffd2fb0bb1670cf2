#pragma once
// PC key texts: one character for an ordinary key, or code 0 followed by the
// scan code for an extended key. F1 to F9 are the single characters 201 to 209.
#include <cstdint>
#include <string>

namespace nvk {

struct KeyCodes {
  int character = 0;  // 0 for an extended key
  int scan = 0;
  friend bool operator==(const KeyCodes&, const KeyCodes&) = default;
};

// Character codes of the keys that have one.
namespace ascii {
constexpr uint8_t CtrlC = 3;
constexpr uint8_t Backspace = 8;
constexpr uint8_t Tab = 9;
constexpr uint8_t Enter = 13;
constexpr uint8_t Esc = 27;
constexpr uint8_t Blank = 32;
}  // namespace ascii

// Scan codes, the second code of an extended key.
namespace scan {
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t F10 = 68;
constexpr uint8_t Home = 71;
constexpr uint8_t Up = 72;
constexpr uint8_t PgUp = 73;
constexpr uint8_t Left = 75;
constexpr uint8_t Right = 77;
constexpr uint8_t End = 79;
constexpr uint8_t Down = 80;
constexpr uint8_t PgDn = 81;
constexpr uint8_t Ins = 82;
constexpr uint8_t Del = 83;
constexpr uint8_t CtrlLeft = 115;
constexpr uint8_t CtrlRight = 116;
constexpr uint8_t CtrlEnd = 117;
constexpr uint8_t CtrlHome = 119;
}  // namespace scan

inline std::string ExtendedKey(uint8_t scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }
inline std::string CharKey(int code) { return std::string(1, static_cast<char>(code)); }
// F1 to F9 (n = 1 to 9) as their one-character texts 201 to 209: the code,
// and the key text.
constexpr int FunctionKeyCode(int n) { return 200 + n; }
inline std::string FunctionKey(int n) { return CharKey(FunctionKeyCode(n)); }

// The scan code a US PC keyboard reports for a character key (0 when unknown).
int ScanCodeOfCharacter(int character);
// The key text of Alt held with the key of a printable character (32 to 126),
// as the PC keyboard service reports it: the extended key of that key's scan
// code (Alt+Q is 0,16, Alt+A 0,30; Shift does not matter), Alt+1 to Alt+0,
// Alt+- and Alt+= as 0,120 to 0,131, and Alt+Space as the blank. Empty for
// any other character.
std::string AltKeyOfCharacter(int character);
// Character and scan code of a key text, as the BIOS keyboard service reports
// them: character code 0 for every extended key, F1 to F9 included.
KeyCodes CodesOfKeyText(const std::string& keyText);

}  // namespace nvk
