/*
 * Draws a row of commands and turns key presses into the number of the chosen one. ChooseCommand
 * paints the items plain, highlights the first, then loops on keys, moving the highlight until a
 * key decides. Items count from 1, which leaves 0 to mean that nothing was chosen, by Esc or
 * because the list is empty.
 */
#include "editor/command_bar.h"

#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"
#include "screen/screen_primitives.h"
#include "screen/text_utils.h"

namespace nvk {

namespace {

constexpr int16_t HighlightAttribute = 0x70;  // black on light grey
constexpr char ChooseCurrent = '?';

// The item's first two characters without leading blanks: its first letter.
std::string ChoosingLetter(const std::string& item) {
  // " FIND" gives "F", but "FIND" gives "FI", which no single key can equal, so a longer item
  // needs exactly one leading blank.
  std::string start = item.substr(0, 2);
  while (!start.empty() && start.front() == ' ') start.erase(0, 1);
  return start;
}

}  // namespace

std::vector<int> CommandColumns(const std::vector<std::string>& items, int column) {
  std::vector<int> columns;
  for (const std::string& item : items) {
    columns.push_back(column);
    column += static_cast<int>(item.size()) + 1;
  }
  return columns;
}

int ChooseCommand(Toolkit& tk, const std::vector<std::string>& items, int row, int column) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return 0;
  const std::vector<int> columns = CommandColumns(items, column);
  const int16_t plain = CombineAttribute(tk.ForeColor, tk.BackColor);
  const auto draw = [&](int item, int16_t attribute) {
    const auto at = static_cast<size_t>(item - 1);
    FastPrint(tk.pc, items[at], static_cast<int16_t>(row), static_cast<int16_t>(columns[at]), attribute, 0, 0);
  };
  for (int item = 1; item <= n; ++item) draw(item, plain);
  int current = 1;
  draw(current, HighlightAttribute);

  // Wraps at both ends: with 4 items, 5 becomes 1 and 0 becomes 4. The old item is repainted
  // before current changes, or two would stay highlighted.
  const auto moveHighlight = [&](int to) {
    if (to > n) to = 1;
    if (to < 1) to = n;
    draw(current, plain);
    current = to;
    draw(current, HighlightAttribute);
  };

  for (;;) {
    int a = 0;
    int s = 0;
    ReadKeyCodes(tk, a, s);
    if (a == ascii::Enter) return current;
    if (a == ascii::Esc) return 0;
    if (a == ascii::Blank || a == ascii::Tab) {
      moveHighlight(current + 1);
    } else if (s == scan::Del || a == ascii::Backspace) {
      moveHighlight(current - 1);
    } else {
      const char k = UpperCaseLetter(static_cast<char>(a));
      if (k == ChooseCurrent) return current;
      // Only the key is upper-cased, so an item's letter must be a capital; when items share a
      // letter, the leftmost wins.
      for (int item = 1; item <= n; ++item)
        if (ChoosingLetter(items[static_cast<size_t>(item - 1)]) == std::string(1, k)) return item;
    }
  }
}

}  // namespace nvk
