/*
 * Drives ChooseCommand with scripted keys on a headless screen and checks both the choice it
 * returns and the picture it drew. The fixture paints the screen with dots and colours that the
 * bar does not use, so an untouched cell can be told from a written one. pc.atKey holds the screen
 * as a key was taken, before that key had its effect, and the tests read the highlight from there.
 */
#include "editor/command_bar.h"

#include <gtest/gtest.h>

#include "screen/platform/pc_keys.h"
#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

const std::vector<std::string> AirportBar = {" Select Airport ", " Enter New Record ", " Delete ", " Help ", " Quit "};

class CommandBarTest : public ToolkitTest {
 protected:
  void SetUp() override {
    tk.ForeColor = 15;
    tk.BackColor = 1;
    fillScreen('.', PcAttribute(4, 2));
    screen().setColor(4, 2);
    screen().locate(3, 3);
  }
  // The item highlighted on the screen (0 for none).
  int highlighted(const CellScreen& s) const {
    // The first cell of an item stands for the whole item. With two items highlighted the later
    // one would be returned, so a second highlight goes unnoticed here.
    const std::vector<int> columns = CommandColumns(AirportBar, 9);
    int found = 0;
    for (size_t i = 0; i < columns.size(); ++i)
      if (s.cell(20, columns[i]).attr == 0x70) found = static_cast<int>(i) + 1;
    return found;
  }
};

TEST_F(CommandBarTest, ItemsArePlacedOneColumnApartWithTheFirstHighlighted) {
  // " Select Airport " is 16 wide, so the next item starts at 9 + 16 + 1 = 26.
  EXPECT_EQ(CommandColumns(AirportBar, 9), (std::vector<int>{9, 26, 45, 54, 61}));
  pc.type("\r");
  EXPECT_EQ(ChooseCommand(tk, AirportBar, 20, 9), 1);
  const CellScreen& s = pc.atKey.at(0);
  // Sixty cells from column 8 take in one dot on either side: the last item starts at 61 and is 6
  // wide, so column 67 must still be a dot.
  EXPECT_EQ(s.bytesAt(20, 8, 60), ". Select Airport . Enter New Record . Delete . Help . Quit .");
  EXPECT_EQ(s.cell(20, 9).attr, 0x70);
  EXPECT_EQ(s.cell(20, 24).attr, 0x70) << "the whole item";
  EXPECT_EQ(s.cell(20, 26).attr, PcAttribute(15, 1));
  EXPECT_EQ(s.cell(20, 25).attr, PcAttribute(4, 2)) << "the column between items is not written";
  EXPECT_EQ(screen().cursorRow(), 3) << "the text cursor does not move";
  EXPECT_EQ(screen().cursorCol(), 3);
  EXPECT_EQ(screen().foreground(), 4);
}

TEST_F(CommandBarTest, KeysMoveTheHighlightOrChoose) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int choice;
    // Seen before the last key acts: after Space and h the highlight is still on 2, while the
    // choice is 4.
    int highlightedAtLastKey;
  };
  const std::string Del = ExtendedKey(scan::Del);
  const Case cases[] = {
      {"Enter chooses item 1", {"\r"}, 1, 1},
      {"Esc gives 0", {" ", "\x1b"}, 0, 2},
      {"Space and Tab move on", {" ", "\t", "\r"}, 3, 3},
      {"Space on the last item wraps to the first", {"\t", "\t", "\t", "\t", " ", "\r"}, 1, 1},
      {"Backspace on item 1 wraps to the last", {"\b", "\r"}, 5, 5},
      {"Del moves back by one", {" ", " ", Del, "\r"}, 2, 2},
      {"q and Q choose Quit at once", {"q"}, 5, 1},
      {"Q", {"Q"}, 5, 1},
      {"a first letter chooses without moving the highlight", {" ", "h"}, 4, 2},
      {"? chooses the highlighted item", {" ", " ", "?"}, 3, 3},
      {"x matches nothing and is ignored", {"x", "\r"}, 1, 1},
      {"arrows, Home, End and F1 do nothing",
       {ExtendedKey(scan::Right), ExtendedKey(scan::Left), ExtendedKey(scan::Home), ExtendedKey(scan::End),
        FunctionKey(1), "\r"},
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The picture read by back() below must come from this case, not from the one before.
    pc.atKey.clear();
    for (const std::string& k : c.keys) pc.type(k);
    EXPECT_EQ(ChooseCommand(tk, AirportBar, 20, 9), c.choice);
    EXPECT_EQ(highlighted(pc.atKey.back()), c.highlightedAtLastKey);
    EXPECT_EQ(pc.keysLeft(), 0u);
  }
}

TEST_F(CommandBarTest, OnlyOneItemIsEverHighlighted) {
  pc.type({" ", " ", "\b", "\r"});
  ChooseCommand(tk, AirportBar, 20, 9);
  for (const CellScreen& s : pc.atKey) {
    int count = 0;
    for (int col : CommandColumns(AirportBar, 9)) count += s.cell(20, col).attr == 0x70 ? 1 : 0;
    EXPECT_EQ(count, 1);
  }
}

}  // namespace
}  // namespace nvk
