/*
 * Checks the keyboard routines from single key waits up to the line editor InputLine. Keys are
 * queued on the headless platform first, then a routine takes them, and the test looks at the
 * result fields, the beeps, the screen cells or the number of keys left. A routine that still
 * wants a key when the queue is empty throws ScriptExhausted, which the editor tests use to look
 * at a line in the middle of typing.
 */
#include "screen/keyboard_input.h"

#include <gtest/gtest.h>

#include "screen/platform/runtime_error.h"
#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

using KeyWaitTest = ToolkitTest;

TEST_F(KeyWaitTest, WaitKeyCodeGivesTheFirstCodeOfTheKeyText) {
  struct Case {
    std::string key;
    int code;
  };
  // F1 and F9 arrive as 201 and 209, but F10 and the arrow give 0, so KeyCode alone cannot tell
  // those two apart.
  const Case cases[] = {
      {FunctionKey(1), 201}, {FunctionKey(9), 209}, {ExtendedKey(scan::Up), 0},
      {ExtendedKey(scan::F10), 0}, {"a", 97}, {"\x1b", 27}, {"\r", 13},
  };
  for (const Case& c : cases) {
    pc.type(c.key);
    WaitKeyCode(tk);
    EXPECT_EQ(tk.keys.KeyText, c.key);
    EXPECT_EQ(tk.keys.KeyCode, c.code) << Cp437ToUtf8(c.key);
  }
}

TEST_F(KeyWaitTest, WaitAnyKeyConsumesExactlyOneKey) {
  // The second key must still be waiting after WaitAnyKey; a swallowed or unread key would change
  // what WaitKeyCode finds.
  pc.type({"x", "y"});
  WaitAnyKey(tk);
  WaitKeyCode(tk);
  EXPECT_EQ(tk.keys.KeyText, "y");
}

TEST_F(KeyWaitTest, LockIndicatorsAreIndexedByNumPlusTwiceCaps) {
  FillLockIndicators(tk);
  const std::string indicators[] = {"███████", "████NUM", "CAP████", "CAP█NUM"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Cp437ToUtf8(tk.LockIndicators[i]), indicators[i]);
    // Seven bytes in the screen's code page, one for each cell, though the UTF-8 text above is
    // longer.
    EXPECT_EQ(tk.LockIndicators[i].size(), 7u);
  }
  // The index the field editor computes from the flags byte.
  EXPECT_EQ(Cp437ToUtf8(tk.LockIndicators[(lockbit::Num & 0x60) / 32]), "████NUM");
  // The mask 0x60 keeps the Num and Caps bits, and dividing by 32 moves them down to 1 and 2.
  EXPECT_EQ(Cp437ToUtf8(tk.LockIndicators[(lockbit::Caps & 0x60) / 32]), "CAP████");
}

TEST_F(KeyWaitTest, GetAllowedKeyUpperCasesAndIgnoresOtherKeys) {
  struct Case {
    std::string allowed;
    std::vector<std::string> keys;
    std::string result;
  };
  // An empty allowed text accepts the first key that is not an extended one, Enter included.
  const Case cases[] = {
      {"YN", {"y"}, "Y"},
      {"YN", {"n"}, "N"},
      {"YN", {"x", ExtendedKey(scan::Up), "\r", "N"}, "N"},
      {"YN", {ExtendedKey('Y'), "Y"}, "Y"},  // an extended key whose scan code is 'Y' is no Y
      {"", {ExtendedKey(scan::Down), "q"}, "Q"},
      {"", {FunctionKey(1), FunctionKey(9), ExtendedKey(scan::F10), "q"}, "Q"},  // F1 to F10 are extended keys
      {"", {"\r"}, "\r"},
      {"12", {"3", "2"}, "2"},
  };
  for (const Case& c : cases) {
    for (const std::string& k : c.keys) pc.type(k);
    std::string key = "unset";
    GetAllowedKey(tk, c.allowed, key);
    EXPECT_EQ(key, c.result) << "allowed \"" << c.allowed << "\"";
    // Refused keys are consumed as well, not left for the next reader.
    EXPECT_EQ(pc.keysLeft(), 0u);
  }
}

TEST_F(KeyWaitTest, ReadKeyCodesReportsCharacterAndScanCode) {
  struct Case {
    const char* what;
    std::string key;
    int character, scan;
  };
  const Case cases[] = {
      {"Up", ExtendedKey(scan::Up), 0, 72},  {"a", "a", 97, 30},
      {"Enter", "\r", 13, 28},              {"F1", FunctionKey(1), 0, 59},
      {"F9", FunctionKey(9), 0, 67},         {"F10", ExtendedKey(scan::F10), 0, 68},
      {"Shift+Tab", ExtendedKey(scan::ShiftTab), 0, 15},
  };
  // The whole list is queued before the first read, so a read that took more or less than one key
  // would upset the cases after it.
  for (const Case& c : cases) pc.type(c.key);
  for (const Case& c : cases) {
    // -1 cannot be mistaken for a result, whereas 0 is the proper character of an extended key.
    int ch = -1, sc = -1;
    ReadKeyCodes(tk, ch, sc);
    EXPECT_EQ(std::make_pair(ch, sc), std::make_pair(c.character, c.scan)) << c.what;
  }
}

TEST_F(KeyWaitTest, SetLockKeysKeepsTheShiftBitsAndSetsTheToggles) {
  struct Case {
    uint8_t before;
    int16_t insert, caps, num, scroll;
    uint8_t after;
  };
  // Insert is bit 0x80, Caps 0x40, Num 0x20 and Scroll 0x10; the low four bits pass through. From
  // 0x03 with Insert and Num on, the result is 0x80 + 0x20 + 0x03 = 0xA3.
  const Case cases[] = {
      {0x6F, 0, 0, 0, 0, 0x0F},   // Caps and Num off, Shift/Ctrl/Alt kept
      {0xF0, 0, 0, 0, 0, 0x00},
      {0x03, -1, 0, 1, 0, 0xA3},  // any non-zero value switches on
      {0x00, 0, 7, 0, -1, 0x50},
      {0x05, 1, 1, 1, 1, 0xF5},
  };
  for (const Case& c : cases) {
    pc.setLockFlags(c.before);
    SetLockKeys(tk, c.insert, c.caps, c.num, c.scroll);
    EXPECT_EQ(pc.lockFlags(), c.after) << "from " << int{c.before};
  }
}

class InputLineTest : public ToolkitTest {
 protected:
  void SetUp() override {
    fillScreen('x', 7);
    tk.ForeColor = 14;
    tk.BackColor = 1;
    screen().setColor(14, 1);
    // Row 5, column 10 is where the line starts in most tests; the expected cells below count from
    // there.
    screen().locate(5, 10);
  }
  const uint8_t normal = PcAttribute(14, 1);
  // Adding 16 to the foreground asks for blinking.
  const uint8_t blinking = PcAttribute(14 + 16, 1);
  const std::string marker = "\x10";
  // Runs InputLine on keys that leave it waiting, to look at the screen mid-line.
  void runUntilKeysRunOut() { EXPECT_THROW(InputLine(tk), ScriptExhausted); }
};

TEST_F(InputLineTest, TypingBackspaceAndEnterLeavesTheTextAndABlankForTheMarker) {
  pc.type({"A", "B", "\b", "C", "\r"});
  InputLine(tk);
  EXPECT_EQ(tk.keys.InputText, "AC");
  // C replaced the deleted B in column 11, the marker's cell in column 12 became a blank, and
  // column 13 was never reached.
  EXPECT_EQ(screen().bytesAt(5, 10, 4), "AC x");
  EXPECT_EQ(attrAt(5, 12), normal);
  EXPECT_EQ(attrAt(5, 11), normal);
  EXPECT_EQ(beeps(), 0);
}

TEST_F(InputLineTest, TheMarkerBlinksAfterTheText) {
  pc.type({"A", "B"});
  runUntilKeysRunOut();
  EXPECT_EQ(screen().bytesAt(5, 10, 4), "AB" + marker + "x");
  EXPECT_EQ(attrAt(5, 12), blinking);
  EXPECT_EQ(attrAt(5, 10), normal);
  // The marker is in column 12 and the cursor is left just after it.
  EXPECT_EQ(screen().cursorCol(), 13);
}

TEST_F(InputLineTest, BackspaceMovesTheMarkerBack) {
  pc.type({"A", "B", "\b"});
  runUntilKeysRunOut();
  EXPECT_EQ(tk.keys.InputText, "A");
  // The marker took the place of B, and its former cell in column 12 was blanked.
  EXPECT_EQ(screen().bytesAt(5, 10, 4), "A" + marker + " x");
  EXPECT_EQ(attrAt(5, 11), blinking);
  EXPECT_EQ(attrAt(5, 12), normal);
}

TEST_F(InputLineTest, EscBlanksTheTextAndStartsAgainThenASecondEscReturnsEmpty) {
  pc.type({"a", "b", "c", "\x1b"});
  runUntilKeysRunOut();
  EXPECT_EQ(tk.keys.InputText, "");
  EXPECT_EQ(screen().bytesAt(5, 10, 5), marker + "   x") << "four cells blanked, the marker back at the start";

  pc.type({"a", "b", "c", "\x1b", "\x1b"});
  // The interrupted run above left the cursor inside the line, so the start has to be set again.
  screen().locate(5, 10);
  InputLine(tk);
  EXPECT_EQ(tk.keys.InputText, "");
  // Columns 10 to 13 are blank, three letters and the marker, and the x on either side is
  // untouched.
  EXPECT_EQ(screen().bytesAt(5, 9, 6), "x    x");
  EXPECT_EQ(beeps(), 0);
}

TEST_F(InputLineTest, EscOnAnEmptyLineReturnsAtOnce) {
  pc.type({"\x1b", "z"});
  InputLine(tk);
  EXPECT_EQ(tk.keys.InputText, "");
  // Columns 10 and 11 both end up blank, although nothing was typed.
  EXPECT_EQ(screen().bytesAt(5, 10, 3), "  x");
  EXPECT_EQ(pc.keysLeft(), 1u);
}

TEST_F(InputLineTest, KeysThatAreNotTextOnlyBeep) {
  pc.type({"\b", ExtendedKey(scan::Up), ExtendedKey(scan::Left), FunctionKey(1), "\t", CharKey(127), CharKey(130),
           "Q", "\r"});
  InputLine(tk);
  EXPECT_EQ(tk.keys.InputText, "Q");
  // One beep for each of the seven keys before Q. Backspace is among them because the line is
  // still empty.
  EXPECT_EQ(beeps(), 7);
  EXPECT_EQ(screen().bytesAt(5, 10, 3), "Q x");
}

TEST_F(InputLineTest, AtTheLastColumnACharacterBeepsInsteadOfWrapping) {
  screen().locate(5, 78);
  pc.type({"a", "b", "c", "d", "\r"});
  InputLine(tk);
  // a and b fill columns 78 and 79, and the marker needs column 80, so c and d are refused with a
  // beep each.
  EXPECT_EQ(tk.keys.InputText, "ab");
  EXPECT_EQ(screen().bytesAt(5, 78, 3), "ab ");
  EXPECT_EQ(screen().bytesAt(6, 1, 3), "xxx") << "nothing goes on at the next row";
  EXPECT_EQ(beeps(), 2);

  // Backspace from the full row takes the marker back into it.
  screen().locate(5, 78);
  // Two backspaces delete b and a; the third finds an empty line and changes nothing in the text.
  pc.type({"a", "b", "\b", "\b", "\b", "\r"});
  InputLine(tk);
  EXPECT_EQ(tk.keys.InputText, "");
  EXPECT_EQ(screen().bytesAt(5, 78, 3), "   ");
}

TEST_F(InputLineTest, TheBottomRowInsideAScrollingRegionNeverScrolls) {
  // The finder's prompt under a match list: row 25, column 60, rows 18 to 25 scrolling.
  screen().putText(18, 1, "FIRST MATCH", normal);
  // A single scroll of this region would push the text on row 18 out, which the check at the end
  // would notice.
  screen().setScrollRegion(18, 25);
  screen().locate(25, 60);
  pc.typeText("ABCDEFGHIJKLMNOPQRSTUVWXY");
  pc.type("\r");
  InputLine(tk);
  // Columns 60 to 79 take 20 letters and column 80 holds the marker. The other 5 of the 25 letters
  // beep.
  EXPECT_EQ(tk.keys.InputText, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(screen().bytesAt(25, 60, 21), "ABCDEFGHIJKLMNOPQRST ");
  EXPECT_EQ(screen().bytesAt(18, 1, 11), "FIRST MATCH");
  EXPECT_EQ(beeps(), 5);
}

}  // namespace
}  // namespace nvk
