/*
 * Checks the menu routine through a simulated keyboard and screen, and its column arithmetic on
 * its own. A test fills tk.menu, queues keys in pc and then calls run(), which comes back once a
 * key has chosen an entry. What happened is read back from tk.menu.MenuChoice, the beeps, the keys
 * left over and the glyphs and attributes of the screen cells. Keys have to be queued before
 * run(), because nothing can add them while the menu waits.
 */
#include "screen/menu_select.h"

#include <gtest/gtest.h>

#include "screen/timing.h"
#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

MenuState Menu(std::vector<std::string> items) {
  MenuState m;
  m.MenuCount = static_cast<int>(items.size());
  // Entries count from 1, so items[0] goes to MenuItems[1] and slot 0 is left alone.
  for (size_t i = 0; i < items.size(); ++i) m.MenuItems[i + 1] = items[i];
  return m;
}

TEST(MenuColumn, CentresTheEntryLinesOnColumn38WithHalvesToEven) {
  struct Case {
    std::vector<std::string> items;
    int column;
  };
  // The column is 38 minus (longest + 5) / 2, a half going to the even number: 16 gives 10.5, so
  // 10 and column 28, while 11 gives 8 and column 30. A longest entry of 1 counts as 2: 3.5
  // becomes 4 and the column 34, where 1 itself would give 35.
  const Case cases[] = {
      {{"EDIT RECORDS", "SEARCH RECORDS..", "EXIT TO DOS"}, 28},      // longest 16
      {{"EDIT RECORDS", "CREATE NEW DATA BASE", "EXIT TO DOS"}, 26},  // longest 20
      {{"SCREEN ONLY", "PRINTER", "QUIT"}, 30},                       // longest 11
      {{"A", "B"}, 34},                                               // width at least 2
      {{"ABCD"}, 34},                                                 // (4 + 5) / 2 = 4.5 -> 4
      {{"ABCDEF"}, 32},                                               // 5.5 -> 6
  };
  for (const Case& c : cases) EXPECT_EQ(MenuColumn(Menu(c.items)), c.column) << c.items[0];
}

class MenuSelectTest : public ToolkitTest {
 protected:
  static constexpr int16_t Fg = 14, Bg = 1;
  void SetUp() override {
    tk.MenuTitleLine = "Airport Data Base Manager";
    tk.MenuTitleRow = 23;
    tk.menu = Menu({"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN"});
  }
  void run() { MenuSelect(tk, Fg, Bg, "JANUARY  5, 2026"); }
  // Entry i as written on its row, from the menu's column.
  std::string entryLine(int i) { return glyphs(10 + i, MenuColumn(tk.menu), 10); }
  // The highlight is the colour pair swapped. Ten cells are the full line of this fixture's menu,
  // so a highlight that covers just part of it fails.
  bool highlighted(int i) {
    const int col = MenuColumn(tk.menu);
    for (int c = col; c < col + 10; ++c)
      if (attrAt(10 + i, c) != PcAttribute(Bg, Fg)) return false;
    return true;
  }
  // Not the opposite of highlighted(): a line with mixed colours fails both.
  bool normal(int i) {
    const int col = MenuColumn(tk.menu);
    for (int c = col; c < col + 10; ++c)
      if (attrAt(10 + i, c) != PcAttribute(Fg, Bg)) return false;
    return true;
  }
};

TEST_F(MenuSelectTest, WritesThePageItSharesWithEveryMenu) {
  pc.type("\r");
  run();
  EXPECT_EQ(glyphs(9, 25, 29), "Use ↑ ↓ to select ◄──┘ Choose");
  EXPECT_EQ(glyphs(9, 24, 1), " ");
  EXPECT_EQ(glyphs(23, 27, 25), "Airport Data Base Manager");
  EXPECT_EQ(glyphs(2, 60, 16), "JANUARY  5, 2026");
  EXPECT_EQ(glyphs(2, 4, 8), " 9:05:33") << "the clock is shown while the menu waits";
  EXPECT_EQ(screen().border(), Bg);
  // Number right-aligned in 2, two blanks, text padded to the longest (5) + 1.
  const int col = MenuColumn(tk.menu);
  EXPECT_EQ(col, 33);
  EXPECT_EQ(glyphs(11, col, 10), " 1  ONE   ");
  EXPECT_EQ(glyphs(13, col, 10), " 3  THREE ");
  EXPECT_EQ(glyphs(17, col, 10), " 7  SEVEN ");
  // The row after the last entry has to stay blank.
  EXPECT_EQ(glyphs(18, col, 10), "          ");
  EXPECT_TRUE(highlighted(1));
  for (int i = 2; i <= 7; ++i) EXPECT_TRUE(normal(i)) << i;
  EXPECT_EQ(attrAt(9, 25), PcAttribute(Fg, Bg));
  EXPECT_EQ(tk.menu.MenuChoice, 1);
}

// The arrow keys as the keyboard delivers them.
std::string Up() { return ExtendedKey(scan::Up); }
std::string Down() { return ExtendedKey(scan::Down); }

TEST_F(MenuSelectTest, KeysMoveTheHighlightOrChoose) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int choice;
    int beeps;
  };
  const std::string enter = "\r";
  // A key is judged by one code, its character's or the second of a two-code key. So "H" (72) acts
  // as Up, and a two-code 51, the code of "3", moves to entry 3 yet still needs Enter; "h" (104)
  // and "p" (112) match nothing and beep.
  const Case cases[] = {
      {"Enter takes the first entry", {enter}, 1, 0},
      {"Up on the first entry wraps to the last", {Up(), enter}, 7, 0},
      {"Down on the last entry wraps to the first", {Up(), Down(), enter}, 1, 0},
      {"Down twice", {Down(), Down(), enter}, 3, 0},
      {"a digit chooses at once", {"3"}, 3, 0},
      {"the last entry's digit", {"7"}, 7, 0},
      {"8 and 0 are not entries", {"8", "0", enter}, 1, 2},
      {"the letter H is code 72, like Up", {"H", enter}, 7, 0},
      {"the letter P is code 80, like Down", {"P", enter}, 2, 0},
      {"h and p are no arrows", {"h", "p", enter}, 1, 2},
      {"Esc beeps", {"\x1b", enter}, 1, 1},
      {"F1 beeps", {FunctionKey(1), enter}, 1, 1},
      {"other arrows beep", {ExtendedKey(scan::Left), ExtendedKey(scan::PgDn), enter}, 1, 2},
      {"a two-code key with second code 51 moves to 3 without choosing", {ExtendedKey(51), enter}, 3, 0},
      {"a two-code key past the last entry beeps", {ExtendedKey(56), enter}, 1, 1},
      {"a two-code key with second code 13 is Enter", {ExtendedKey(13)}, 1, 0},
  };
  // The cases share one fixture, so each run must start at entry 1 whatever the last one chose:
  // the case of 8 and 0 follows a choice of 7 and still expects 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the beeps of earlier cases would be counted again.
    pc.tones.clear();
    for (const std::string& k : c.keys) pc.type(k);
    run();
    EXPECT_EQ(tk.menu.MenuChoice, c.choice);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_EQ(pc.keysLeft(), 0u) << "returned before its last key";
  }
}

TEST_F(MenuSelectTest, HighlightFollowsTheChoiceAndADigitReturnsBeforeHighlighting) {
  // The highlight goes 1, 2, 3, 2, so entry 3 has to get its normal colours back.
  pc.type({Down(), Down(), Up(), "\r"});
  run();
  EXPECT_EQ(tk.menu.MenuChoice, 2);
  EXPECT_TRUE(highlighted(2));
  for (int i : {1, 3, 4, 5, 6, 7}) EXPECT_TRUE(normal(i)) << i;

  pc.type({Down(), "5"});
  run();
  EXPECT_EQ(tk.menu.MenuChoice, 5);
  EXPECT_TRUE(highlighted(2)) << "the chosen entry is not highlighted first";
  EXPECT_TRUE(normal(5));
}

TEST_F(MenuSelectTest, KeysTypedBeforeTheMenuAppearedAreDiscarded) {
  for (int i = 0; i < 16; ++i) pc.typeAhead("3");
  // Keys given to type() are held until the program waits, so the discarding reads do not take
  // this Enter.
  pc.type("\r");
  run();
  EXPECT_EQ(tk.menu.MenuChoice, 1);

  // Only sixteen are thrown away: a seventeenth is read as a choice.
  for (int i = 0; i < 17; ++i) pc.typeAhead("2");
  pc.type("\r");
  run();
  EXPECT_EQ(tk.menu.MenuChoice, 2);
  // The seventeenth "2" has already chosen, which leaves the Enter unread.
  EXPECT_EQ(pc.keysLeft(), 1u);
}

TEST_F(MenuSelectTest, SingleEntryMenuIgnoresArrows) {
  tk.menu = Menu({"QUIT"});
  // With one entry both arrows wrap from 1 to 1 without a beep; "2" is past the end, and "1"
  // returns without Enter.
  pc.type({Up(), Down(), "2", "1"});
  run();
  EXPECT_EQ(tk.menu.MenuChoice, 1);
  EXPECT_EQ(beeps(), 1) << "only the 2 beeps";
}

}  // namespace
}  // namespace nvk
