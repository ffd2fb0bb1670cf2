#include "screen/menu_select.h"

#include <algorithm>
#include <cmath>

#include "screen/platform/pc_keys.h"
#include "screen/screen_primitives.h"
#include "screen/timing.h"

namespace nvk {

namespace {

// Layout of every menu page.
constexpr int ListBaseRow = 8;
constexpr int HintRow = ListBaseRow + 1;
constexpr int FirstEntryRow = ListBaseRow + 2;  // entry i on row FirstEntryRow + i
constexpr int CentreColumn = 38;
constexpr int DateRow = 2;
constexpr int DateCol = 60;
constexpr int MinimumTextWidth = 2;
// Keys typed before the menu appeared that are thrown away.
constexpr int StaleKeysDiscarded = 16;
constexpr int DigitZero = '0';

// "Use ↑ ↓ to select ◄──┘ Choose"
const std::string KeyHint = std::string("Use ") + '\x18' + ' ' + '\x19' + " to select " + '\x11' + '\xC4' + '\xC4' +
                            '\xD9' + " Choose";

int TextWidth(const MenuState& menu) {
  size_t w = MinimumTextWidth;
  for (int i = 1; i <= menu.MenuCount; ++i) w = std::max(w, menu.MenuItems[static_cast<size_t>(i)].size());
  return static_cast<int>(w);
}

// Entry number right-aligned in two characters, two blanks, and the text
// padded to the longest text plus one.
std::string EntryLine(const MenuState& menu, int i) {
  std::string number = std::to_string(i);
  if (number.size() < 2) number.insert(0, 2 - number.size(), ' ');
  std::string text = menu.MenuItems[static_cast<size_t>(i)];
  text.resize(static_cast<size_t>(TextWidth(menu) + 1), ' ');
  return number + "  " + text;
}

void WriteEntry(CellScreen& screen, const MenuState& menu, int i) {
  screen.locate(FirstEntryRow + i, MenuColumn(menu));
  screen.print(EntryLine(menu, i));
}

std::string WaitForKey(Toolkit& tk) {
  std::string key;
  while (key.empty()) {
    ShowClock(tk);
    key = tk.pc.readKey();
  }
  return key;
}

}  // namespace

int MenuColumn(const MenuState& menu) {
  // nearbyint rounds halves to the even neighbour.
  return CentreColumn - static_cast<int>(std::nearbyint((TextWidth(menu) + 5) / 2.0));
}

void MenuSelect(Toolkit& tk, int16_t fg, int16_t bg, const std::string& dateLine) {
  CellScreen& screen = tk.pc.screen();
  MenuState& menu = tk.menu;
  screen.setColor(fg, bg);
  screen.setBorder(bg);
  PrintCentered(tk.pc, tk.MenuTitleRow, tk.MenuTitleLine);
  screen.locate(DateRow, DateCol);
  screen.print(dateLine);
  PrintCentered(tk.pc, HintRow, KeyHint);
  // Reads that do not wait: only a key already there is taken.
  for (int i = 0; i < StaleKeysDiscarded; ++i)
    if (tk.pc.keyWaiting()) tk.pc.readKey();

  menu.MenuChoice = 1;
  for (int i = 1; i <= menu.MenuCount; ++i) WriteEntry(screen, menu, i);

  for (;;) {
    screen.setColor(bg, fg);
    WriteEntry(screen, menu, menu.MenuChoice);
    screen.setColor(fg, bg);
    const int previous = menu.MenuChoice;

    // Wait until the highlight moves to another entry or an entry is chosen.
    for (;;) {
      const std::string key = WaitForKey(tk);
      const int code = static_cast<uint8_t>(key.back());
      if (code == scan::Up) {
        menu.MenuChoice = menu.MenuChoice - 1 < 1 ? menu.MenuCount : menu.MenuChoice - 1;
      } else if (code == scan::Down) {
        menu.MenuChoice = menu.MenuChoice + 1 > menu.MenuCount ? 1 : menu.MenuChoice + 1;
      } else {
        const int n = code - DigitZero;
        if (key.size() == 1 && n >= 1 && n <= 9 && n <= menu.MenuCount) {
          menu.MenuChoice = n;
          return;
        }
        if (code == ascii::Enter) return;
        if (n < 1 || n > menu.MenuCount) {
          tk.pc.beep();
          continue;
        }
        // Only a two-code key whose second code is 49 to 48 + MenuCount gets
        // here: it moves the highlight without choosing.
        menu.MenuChoice = n;
      }
      if (menu.MenuChoice != previous) break;
    }
    WriteEntry(screen, menu, previous);
  }
}

}  // namespace nvk
