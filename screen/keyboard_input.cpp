#include "screen/keyboard_input.h"

#include "screen/key_constants.h"
#include "screen/platform/platform.h"

namespace nvk {

namespace {

constexpr char InputMarker = static_cast<char>(16);
constexpr int BlinkOffset = 16;  // foreground + 16 blinks
constexpr int EnterCode = 13;
constexpr int BackspaceCode = 8;
constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 126;

// Lock-key indicator texts by (Num Lock on) + 2 x (Caps Lock on).
std::array<std::string, 4> LockIndicatorTable() {
  const std::string block(1, static_cast<char>(219));
  return {block + block + block + block + block + block + block,  // both off
          block + block + block + block + "NUM",                  // Num Lock
          "CAP" + block + block + block + block,                  // Caps Lock
          "CAP" + block + "NUM"};                                 // both
}

std::string NextKey(Platform& pc) {
  std::string key;
  while (key.empty()) key = pc.readKey();
  return key;
}

void MoveLeft(CellScreen& screen, int columns) { screen.locate(screen.cursorRow(), screen.cursorCol() - columns); }

void WriteMarker(Toolkit& tk) {
  CellScreen& screen = tk.pc.screen();
  screen.setColor(tk.ForeColor + BlinkOffset, tk.BackColor);
  screen.print(std::string(1, InputMarker));
  screen.setColor(tk.ForeColor, tk.BackColor);
}

}  // namespace

void FillLockIndicators(Toolkit& tk) { tk.LockIndicators = LockIndicatorTable(); }

void WaitAnyKey(Toolkit& tk) { NextKey(tk.pc); }

void WaitKeyCode(Toolkit& tk) {
  tk.keys.KeyText = NextKey(tk.pc);
  tk.keys.KeyCode = static_cast<uint8_t>(tk.keys.KeyText[0]);
}

void InputLine(Toolkit& tk) {
  CellScreen& screen = tk.pc.screen();
  std::string& input = tk.keys.InputText;
  input.clear();
  const int startRow = screen.cursorRow();
  const int startCol = screen.cursorCol();
  WriteMarker(tk);
  for (;;) {
    tk.keys.KeyText = NextKey(tk.pc);
    const int code = static_cast<uint8_t>(tk.keys.KeyText[0]);  // 0 for extended keys
    if (code == KeyEsc) {
      if (input.empty()) {
        MoveLeft(screen, 1);
        screen.print("  ");
        return;
      }
      // Blank the text and the marker behind it, and start again.
      screen.locate(startRow, startCol);
      screen.print(std::string(input.size() + 1, ' '));
      screen.locate(startRow, startCol);
      input.clear();
      WriteMarker(tk);
    } else if (code == BackspaceCode) {
      if (input.empty()) {
        tk.pc.beep();
        continue;
      }
      input.pop_back();
      MoveLeft(screen, 2);
      screen.print("  ");
      MoveLeft(screen, 2);
      WriteMarker(tk);
    } else if (code == EnterCode) {
      MoveLeft(screen, 1);
      screen.print(" ");
      return;
    } else if (code >= FirstPrintable && code <= LastPrintable) {
      // The character takes the marker's cell; past column 80 the cursor has
      // wrapped to column 1 and the character goes there.
      if (screen.cursorCol() != 1) MoveLeft(screen, 1);
      screen.print(tk.keys.KeyText.substr(0, 1));
      input += tk.keys.KeyText[0];
      WriteMarker(tk);
    } else {
      tk.pc.beep();
    }
  }
}

void GetAllowedKey(Toolkit& tk, const std::string& allowed, std::string& key) {
  for (;;) {
    const KeyCodes codes = tk.pc.waitKey();
    if (codes.character == 0) continue;  // extended keys are never allowed
    int ch = codes.character;
    if (ch >= 'a' && ch <= 'z') ch -= 'a' - 'A';
    const char upper = static_cast<char>(ch);
    if (!allowed.empty() && allowed.find(upper) == std::string::npos) continue;
    key = std::string(1, upper);
    return;
  }
}

void ReadKeyCodes(Toolkit& tk, int& characterCode, int& scanCode) {
  const KeyCodes codes = tk.pc.waitKey();
  characterCode = codes.character;
  scanCode = codes.scan;
}

void SetLockKeys(Toolkit& tk, int16_t insert, int16_t caps, int16_t num, int16_t scroll) {
  // The shift-state bits 0 to 3 stay; the four toggles are set or cleared.
  uint8_t flags = static_cast<uint8_t>(tk.pc.lockFlags() & 0x0F);
  if (insert != 0) flags |= lockbit::Insert;
  if (caps != 0) flags |= lockbit::Caps;
  if (num != 0) flags |= lockbit::Num;
  if (scroll != 0) flags |= lockbit::Scroll;
  tk.pc.setLockFlags(flags);
}

}  // namespace nvk
