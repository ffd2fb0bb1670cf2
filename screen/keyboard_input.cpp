#include "screen/keyboard_input.h"

#include <algorithm>

#include "screen/platform/pc_keys.h"
#include "screen/platform/platform.h"

namespace nvk {

namespace {

constexpr char InputMarker = static_cast<char>(16);
constexpr int BlinkOffset = 16;  // foreground + 16 blinks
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

}  // namespace

void FillLockIndicators(Toolkit& tk) { tk.LockIndicators = LockIndicatorTable(); }

void WaitAnyKey(Toolkit& tk) { NextKey(tk.pc); }

void WaitKeyCode(Toolkit& tk) {
  tk.keys.KeyText = NextKey(tk.pc);
  tk.keys.KeyCode = static_cast<uint8_t>(tk.keys.KeyText[0]);
}

void InputLine(Toolkit& tk) {
  // The text grows from the start cell with the marker in the cell after it.
  // Nothing is written past column 80: when the marker stands in the last
  // column a further character only beeps, so the screen never wraps or scrolls.
  CellScreen& screen = tk.pc.screen();
  std::string& input = tk.keys.InputText;
  input.clear();
  const int row = screen.cursorRow();
  const int startCol = screen.cursorCol();
  int markerCol = startCol;
  const auto writeAt = [&](int col, const std::string& text, int fg) {
    screen.setColor(fg, tk.BackColor);
    screen.putText(row, col, text.substr(0, static_cast<size_t>(std::max(0, ScreenCols - col + 1))),
                   screen.currentAttr());
    screen.setColor(tk.ForeColor, tk.BackColor);
    screen.locate(row, std::min(col + static_cast<int>(text.size()), ScreenCols));
  };
  const auto writeMarker = [&] { writeAt(markerCol, std::string(1, InputMarker), tk.ForeColor + BlinkOffset); };
  writeMarker();
  for (;;) {
    tk.keys.KeyText = NextKey(tk.pc);
    const int code = static_cast<uint8_t>(tk.keys.KeyText[0]);  // 0 for extended keys
    if (code == ascii::Esc) {
      if (input.empty()) {
        writeAt(markerCol, "  ", tk.ForeColor);
        return;
      }
      // Blank the text and the marker behind it, and start again.
      writeAt(startCol, std::string(input.size() + 1, ' '), tk.ForeColor);
      input.clear();
      markerCol = startCol;
      writeMarker();
    } else if (code == ascii::Backspace) {
      if (input.empty()) {
        tk.pc.beep();
        continue;
      }
      input.pop_back();
      writeAt(markerCol - 1, "  ", tk.ForeColor);
      --markerCol;
      writeMarker();
    } else if (code == ascii::Enter) {
      writeAt(markerCol, " ", tk.ForeColor);
      return;
    } else if (code >= FirstPrintable && code <= LastPrintable && markerCol < ScreenCols) {
      // The character takes the marker's cell; the marker moves on.
      writeAt(markerCol, tk.keys.KeyText.substr(0, 1), tk.ForeColor);
      input += tk.keys.KeyText[0];
      ++markerCol;
      writeMarker();
    } else {
      tk.pc.beep();  // not text, or no room left on the row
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
