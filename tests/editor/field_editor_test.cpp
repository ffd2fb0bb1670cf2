/*
 * Scripts keys into a headless platform, lets EditField edit one field at the cursor, and checks
 * the cells on the screen, the result, the exit key and the keys left over. A table of key
 * sequences covers the editing rules with a new platform for each case, while the FieldEditorTest
 * fixture serves the tests on colours, the cursor and the lock indicator. The cursor gives the
 * field's place; the FieldEdit carries its width and first text in and the outcome back.
 */
#include "editor/field_editor.h"

#include <gtest/gtest.h>

#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"
#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

const std::string Enter = "\r";
const std::string Esc = "\x1b";
const std::string Backspace = "\b";
const std::string Right = ExtendedKey(scan::Right);
const std::string Left = ExtendedKey(scan::Left);
const std::string Home = ExtendedKey(scan::Home);
const std::string End = ExtendedKey(scan::End);
const std::string Del = ExtendedKey(scan::Del);
const std::string CtrlEnd = ExtendedKey(scan::CtrlEnd);
const std::string CtrlLeft = ExtendedKey(scan::CtrlLeft);
const std::string CtrlRight = ExtendedKey(scan::CtrlRight);

constexpr int Row = 6, Col = 20;

class FieldEditorTest : public ToolkitTest {
 protected:
  void SetUp() override {
    tk.ForeColor = 15;
    tk.BackColor = 1;
    FillLockIndicators(tk);
    screen().setColor(15, 1);
    // Filled last, so a cell that EditField leaves alone is still a dot, the lock indicator's
    // place on row 25 included.
    fillScreen('.', PcAttribute(15, 1));
  }
  // Shows the initial text at the field's place (as the form does) and edits it.
  void edit(int width, const std::string& initial, const std::vector<std::string>& keys) {
    screen().putText(Row, Col, initial, PcAttribute(15, 1));
    for (const std::string& k : keys) pc.type(k);
    // EditField is told no row or column: it takes the cursor's place as position 1, so the cursor
    // has to stand there before the call.
    screen().locate(Row, Col);
    field.EditWidth = width;
    field.EditInitialText = initial;
    EditField(tk, field);
  }
  FieldEdit field;
};

struct EditCase {
  const char* what;
  int width;
  std::string initial;  // the field and the cell after it
  std::vector<std::string> keys;
  std::string shown;  // the field's cells afterwards
  std::string result;
  // False, with key 0, for a field left by Enter, by Ctrl+C or by filling up at width 2; the other
  // ways out set the flag and give a code.
  bool exitFlag = false;
  int exitKey = 0;
  // 1 where the field leaves by itself: at width 2, C and O fill it, and Z is still waiting for
  // whoever reads next.
  size_t keysLeft = 0;
};

TEST(FieldEditorKeys, EveryKeyOfTheTablesAndTheEdgesThatMatter) {
  // A character typed first on position 1 drops the old value, so K turns DENVER into K. Right and
  // then K keeps it and gives DKNVER with four blanks up to width 10. In a new value the cursor
  // keys stop at its last character but one: after X, Y, Z and Home, End goes to 2, so Q replaces
  // Y and the result is XQZ.
  const EditCase cases[] = {
      {"a character on position 1 starts a new value", 10, "DENVER     ", {"K", Enter}, "K         ", "K"},
      {"off position 1 the old value is overtyped", 10, "DENVER     ", {Right, "K", Enter}, "DKNVER    ",
       "DKNVER    "},
      {"untouched: End reaches position N", 5, "ABC   ", {End, "X", Enter}, "ABC X", "ABC X"},
      {"untouched: Right stops at position N", 3, "ABC ", {Right, Right, Right, Right, "X", Enter}, "ABX", "ABX"},
      {"new value of 3: End goes to 2", 5, "ABCDE ", {"X", "Y", "Z", Home, End, "Q", Enter}, "XQZ  ", "XQZ"},
      {"new value of 3: Right stops at 2", 5, "ABCDE ", {"X", "Y", "Z", Home, Right, Right, Right, "Q", Enter},
       "XQZ  ", "XQZ"},
      {"Left stops at 1, Home goes to 1", 6, "DENVER ", {End, Left, Left, Home, Left, Right, "U", Enter}, "DUNVER",
       "DUNVER"},
      {"width 2: two characters from position 1 leave the field", 2, "   ", {"C", "O", "Z"}, "CO", "CO", false, 0, 1},
      {"width 2: one character on position 2 leaves the field", 2, "NY ", {Right, "J", "Z"}, "NJ", "NJ", false, 0, 1},
      {"typing past the end is ignored", 3, "    ", {"A", "B", "C", "D", "E", Enter}, "ABC", "ABC"},
      {"Backspace past the end blanks position N", 3, "    ", {"A", "B", "C", "D", Backspace, Enter}, "AB ", "AB"},
      {"Backspace pulls the rest left", 6, "DENVER ", {Right, Right, Backspace, Enter}, "DNVER ", "DNVER "},
      {"Backspace on position 1 does nothing", 6, "DENVER ", {Backspace, Enter}, "DENVER", "DENVER"},
      {"Del pulls the rest left", 6, "DENVER ", {Right, Del, Enter}, "DNVER ", "DNVER "},
      {"Del and Ctrl+End past the field do nothing", 3, "ABC ", {End, "Z", Del, Del, CtrlEnd, Enter}, "ABZ", "ABZ"},
      {"repeated Del empties the value, End stays on position 1", 3, "ABC ",
       {Del, Del, Del, Del, Del, Del, End, Enter}, "   ", ""},
      {"Ctrl+End clears from the cursor on", 6, "DENVER ", {Right, Right, CtrlEnd, Enter}, "DE    ", "DE"},
      {"Ctrl+Right and Ctrl+Left go by words", 10, "ONE TWO    ",
       {CtrlRight, CtrlRight, "X", CtrlLeft, CtrlLeft, "Y", Enter}, "ONE YWO X ", "ONE YWO X "},
      {"Ctrl+Right stays inside the field at N+1", 3, "ABC ", {End, "Z", CtrlRight, Backspace, Enter}, "AB ", "AB "},
      {"Ctrl+Left on position 1 leaves with 115", 6, "DENVER ", {CtrlLeft}, "DENVER", "DENVER", true, 115},
      {"Ctrl+Right on E+1 leaves with 116", 6, "DENVER ", {"A", "B", CtrlRight}, "AB    ", "AB", true, 116},
      {"Tab, F1, F9 and other characters do nothing", 6, "DENVER ",
       {"\t", FunctionKey(1), FunctionKey(9), CharKey(127), CharKey(200), CharKey(1), Enter}, "DENVER", "DENVER"},
      {"Ins leaves with its code", 6, "DENVER ", {ExtendedKey(scan::Ins)}, "DENVER", "DENVER", true, 82},
      {"Shift+Tab leaves with its code", 6, "DENVER ", {ExtendedKey(scan::ShiftTab)}, "DENVER", "DENVER", true, 15},
      {"Up leaves with its code", 6, "DENVER ", {"X", ExtendedKey(scan::Up)}, "X     ", "X", true, 72},
      {"PgDn leaves with its code", 6, "DENVER ", {ExtendedKey(scan::PgDn)}, "DENVER", "DENVER", true, 81},
      {"Esc leaves with 27", 6, "DENVER ", {"A", "B", Esc}, "AB    ", "AB", true, 27},
      {"Ctrl+C leaves with all of the working text", 6, "DENVER ", {"A", "B", "\x03"}, "AB    ", "AB    "},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPlatform pc;
    Toolkit tk(pc);
    FillLockIndicators(tk);
    pc.screen().putText(Row, Col, c.initial, 7);
    for (const std::string& k : c.keys) pc.type(k);
    pc.screen().locate(Row, Col);
    FieldEdit field;
    field.EditWidth = c.width;
    field.EditInitialText = c.initial;
    EditField(tk, field);
    EXPECT_EQ(pc.screen().bytesAt(Row, Col, c.width), c.shown);
    EXPECT_EQ(field.EditResult, c.result);
    EXPECT_EQ(field.EditExitFlag, c.exitFlag);
    EXPECT_EQ(field.EditExitKey, c.exitKey);
    EXPECT_EQ(pc.keysLeft(), c.keysLeft);
    EXPECT_TRUE(field.EditInitialText.empty());
    EXPECT_EQ(pc.screen().bytesAt(Row, Col + c.width, 1), c.initial.substr(static_cast<size_t>(c.width), 1))
        << "the cell right of the field is never written";
  }
}

TEST_F(FieldEditorTest, EditsInReversedColoursAndLeavesInTheConfiguredOnes) {
  edit(6, "DENVER ", {Right, "K", Enter});
  // Pictures count from 0: Right, K, Enter. This one precedes the K, so the cursor stands on
  // position 2, where Right put it.
  const CellScreen& whileEditing = pc.atKey.at(1);  // as the K was taken
  EXPECT_EQ(whileEditing.cell(Row, Col).attr, PcAttribute(1, 15));
  EXPECT_EQ(whileEditing.cell(Row, Col + 5).attr, PcAttribute(1, 15));
  EXPECT_EQ(whileEditing.cell(Row, Col + 6).attr, PcAttribute(15, 1)) << "the cell after the field";
  EXPECT_TRUE(whileEditing.cursorShown());
  EXPECT_EQ(whileEditing.cursorCol(), Col + 1);
  EXPECT_EQ(screen().cell(Row, Col).attr, PcAttribute(15, 1));
  EXPECT_EQ(screen().cell(Row, Col + 5).attr, PcAttribute(15, 1));
  EXPECT_FALSE(screen().cursorShown()) << "start line 13 hides the cursor";
  EXPECT_EQ(screen().cursorStart(), 13);
}

TEST_F(FieldEditorTest, CtrlCLeavesTheFieldReversedWithTheCursorShown) {
  edit(6, "DENVER ", {"\x03"});
  EXPECT_EQ(field.EditResult, "DENVER");
  // Unlike Enter in the test above, Ctrl+C puts back neither the colours nor the hidden cursor, so
  // the caller finds the field still reversed.
  EXPECT_EQ(attrAt(Row, Col), PcAttribute(1, 15));
  EXPECT_TRUE(screen().cursorShown());
}

TEST_F(FieldEditorTest, AKeyTypedAheadIsKept) {
  pc.typeAhead("Z");
  edit(6, "DENVER ", {Enter});
  // Z is handled as the first key, on position 1, so it replaces DENVER; had it been thrown away
  // on entry, the result would be DENVER.
  EXPECT_EQ(field.EditResult, "Z");
  EXPECT_EQ(pc.keysLeft(), 0u);
}

TEST_F(FieldEditorTest, LockIndicatorFollowsCapsAndNumLockWithATone) {
  // The lock changes stand in the script between the keys, so EditField meets them while it edits:
  // Caps, the A, Caps with Num, none, Enter.
  pc.switchLocks(lockbit::Caps);
  pc.type("A");
  pc.switchLocks(lockbit::Caps | lockbit::Num);
  pc.switchLocks(0);
  pc.type(Enter);
  screen().locate(Row, Col);
  field.EditWidth = 6;
  field.EditInitialText = "DENVER ";
  EditField(tk, field);
  EXPECT_EQ(field.EditResult, "A") << "the key typed after the lock change is still handled";
  EXPECT_EQ(glyphs(25, 73, 7), "███████");
  EXPECT_EQ(field.LockShown, 0);
  std::vector<Tone> lockTones;
  for (const Tone& t : pc.tones) lockTones.push_back(t);
  // The pitch is 400 plus the lock value: 64 for Caps gives 464, 96 for both gives 496, and 0
  // gives 400.
  EXPECT_EQ(lockTones, (std::vector<Tone>{{464, 0.3}, {496, 0.3}, {400, 0.3}}));
  bool sawCaps = false, sawBoth = false;
  for (const CellScreen& v : pc.views) {
    // The indicator is blank again at the end, so the states in between can be found only in the
    // pictures kept in pc.views.
    sawCaps = sawCaps || Cp437ToUtf8(v.bytesAt(25, 73, 7)) == "CAP████";
    sawBoth = sawBoth || Cp437ToUtf8(v.bytesAt(25, 73, 7)) == "CAP█NUM";
  }
  EXPECT_TRUE(sawCaps);
  EXPECT_TRUE(sawBoth);
}

TEST_F(FieldEditorTest, NoIndicatorWhenTheLocksAreAsLastShown) {
  // 64 is the value for Caps, so the stored state and the keyboard agree and there is nothing to
  // announce; the seven dots from SetUp must survive.
  field.LockShown = 64;
  pc.setLockFlags(lockbit::Caps);
  edit(6, "DENVER ", {Enter});
  EXPECT_TRUE(pc.tones.empty());
  EXPECT_EQ(glyphs(25, 73, 7), ".......");
}

}  // namespace
}  // namespace nvk
