#pragma once
// The key conventions both programs share: second codes of extended keys and
// the one-character key texts and glyphs.
#include <string>

namespace nvk {

constexpr int KeyLeft = 75;
constexpr int KeyRight = 77;
constexpr int KeyEnd = 79;
constexpr int KeyIns = 82;
constexpr int KeyDel = 83;
constexpr int KeyHome = 71;
constexpr int KeyDown = 80;
constexpr int KeyUp = 72;
constexpr int KeyCtrlEnd = 117;
constexpr int KeyEsc = 27;
constexpr int KeyCtrlRight = 116;
constexpr int KeyCtrlLeft = 115;
constexpr int KeyPgUp = 73;
constexpr int KeyPgDn = 81;

inline const std::string EnterKeyText = "\r";
inline const std::string BackspaceKeyText = "\b";
inline const std::string EscKeyText = "\x1b";
inline const std::string CtrlCKeyText = "\x03";
inline const std::string ArrowUpGlyph = "\x18";
inline const std::string ArrowDownGlyph = "\x19";
inline const std::string ArrowRightGlyph = "\x1a";
inline const std::string ArrowLeftGlyph = "\x1b";

constexpr int FalseValue = 0;
constexpr int TrueValue = ~FalseValue;

}  // namespace nvk
