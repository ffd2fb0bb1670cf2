// The airport program's work screen driven through EDIT RECORDS with real keys.
#include <gtest/gtest.h>

#include "airport/airport_program.h"
#include "shell/error_trap.h"
#include "tests/editor/editor_flow.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

// Tests queue real keystrokes, let finish() run the airport program through the whole queue, and
// then read back the screens and the data base files. The numbers that key() and text() return are
// places in that queue, for text() the place of its first character. at(n) is the screen as it
// stood when key n was about to be read, so what key n did shows at n + 1. SetUp writes a small
// data base, keeps its bytes for the "nothing was changed" checks and queues the key that opens
// the work screen.
class AirportEditor : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    // The names are chosen for the searches: two begin with K, so "k" has to show a list, while
    // "den" and "kal" each fit one record and open it directly. Numbers 2 to 5 are in use, which
    // makes 6 the number proposed for a new record and slot 6 the next one handed out. Adding or
    // renaming a record here shifts those expectations.
    writeDataBase(AirportProgram(), {
                                        {2, {{1, "KENNEDY"}, {2, "NY"}, {3, "13"}, {19, "JFK NOTES"}, {20, "LA GUARDIA"}}},
                                        {3, {{1, "DENVER INTL"}, {2, "CO"}, {3, "5431"}, {5, "17100"}, {6, "21000"}}},
                                        {4, {{1, "KALAMAZOO"}, {2, "MI"}, {19, "KZOO"}}},
                                        {5, {{1, "BOSTON LOGAN"}, {2, "MA"}}},
                                    });
    // Taken after the files are written and before the program runs. A test that calls
    // writeDataBase again must not compare with this copy, because it still holds the bytes of the
    // first data base.
    original = allFiles();
    key("1");  // EDIT RECORDS
  }
  // The "6" is meant for the main menu, so the keys queued before it must already have left the
  // work screen, usually with "Q". It is also the key whose screen at(bar + 1) shows when "Q" was
  // the last key of the test.
  void finish() { runProgram("6"); }
  std::map<std::string, std::string> original;
};

TEST_F(AirportEditor, WorkScreenLayout) {
  const int bar = key("Q");
  finish();
  const CellScreen& s = at(bar);
  EXPECT_TRUE(ShowsPicture(s, R"(
 AIRPORT FILES  01-05-2026    WORK WITH  AIRPORT RECORDS       RECORD #
╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║ Airport :                                 State :        Altitude :         ║
║ Active Runway :                           North :        East :             ║
║ Airport Phone :                           FSS Phone :                       ║
║ Hazards :                                 Fuel Available :                  ║
║                                                                             ║
║═════════════════════════════════ NAVAIDS ═══════════════════════════════════║
║ ATIS :                                    Tower:                            ║
║ VOR Name/ID :                             VOR Frequency:                    ║
║ Beacon Name :                             Beacon Freq :                     ║
║ ILS Freq :                                NAV 2 Freq :                      ║
║ Notes :                                                                     ║
║ Alternate Airport :                                                         ║
╚═════════════════════════════════════════════════════════════════════════════╝

╔═══ MENU COMMANDS ═══════════════════════════════════════════════════════════╗
║                                                                             ║
║        Select Airport   Enter New Record   Delete   Help   Quit             ║
║                                                                             ║
║                                                                             ║
╚═════════════════════════════════════════════════════════════════════════════╝
            Use TAB Key or SPACE Bar to Select - RETurn to Choose

)"));
  // Column 9 is the blank in front of "Select Airport": the highlight takes in the blanks around
  // an entry, not just its letters. Column 26 is the same blank in front of "Enter New Record",
  // which is not selected and keeps the normal colours.
  EXPECT_EQ(s.cell(20, 9).attr, 0x70);
  EXPECT_EQ(s.cell(20, 26).attr, PcAttribute(15, 1));
  EXPECT_EQ(s.cell(4, 13).attr, PcAttribute(15, 1));
  EXPECT_EQ(s.cell(1, 31).attr, PcAttribute(15, 1));
  EXPECT_TRUE(ProgramRun::RowBlank(at(bar + 1), 24)) << "the hint goes with the bar";
}

// Follows one record through the whole cycle: open by number, edit three fields, save. The form is
// checked before the first change, at the save choice and after the save, and then the files are
// checked byte for byte.
TEST_F(AirportEditor, SelectByNumberEditAndSave) {
  key("S");
  text("2");
  key(Enter);
  // Typing at the first position drops the old value instead of overwriting it letter by letter.
  // The returned place is that of the "k", so at(field1) still shows the record as it was loaded.
  const int field1 = text("kennedy intl ");  // from position 1: a new value
  key(Enter);
  text("nj");  // a full two-character field is left by itself
  key(PgDn);
  const int field20 = key(CtrlRight);
  // The first CtrlRight goes from the L to the G of "GUARDIA", the second to where a next word
  // would start. "LA GUARDIA" is 10 characters and a blank follows, so NEWARK is typed from
  // position 12 and the value becomes 17 characters long.
  key(CtrlRight);  // past "LA GUARDIA" and the blank after it
  text("NEWARK");
  // Enter on the last field ends the editing. The save choice is therefore on the screen at choice
  // + 1, while at(choice) still shows the field with the typed text.
  const int choice = key(Enter);
  key("S");
  const int after = key("Q");
  finish();

  const CellScreen& form = at(field1);
  EXPECT_TRUE(ShowsPicture(form, R"(
 AIRPORT FILES  01-05-2026       EDIT    AIRPORT RECORDS       RECORD #     2
╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║ Airport : KENNEDY                         State :NY      Altitude : 13      ║
║ Active Runway :                           North :        East :             ║
║ Airport Phone :                           FSS Phone :                       ║
║ Hazards :                                 Fuel Available :                  ║
║                                                                             ║
║═════════════════════════════════ NAVAIDS ═══════════════════════════════════║
║ ATIS :                                    Tower:                            ║
║ VOR Name/ID :                             VOR Frequency:                    ║
║ Beacon Name :                             Beacon Freq :                     ║
║ ILS Freq :                                NAV 2 Freq :                      ║
║ Notes : JFK NOTES                                                           ║
║ Alternate Airport : LA GUARDIA                                              ║
╚═════════════════════════════════════════════════════════════════════════════╝

╔═══ EDITING  KEY COMMANDS ═══════════════════════════════════════════════════╗
║                                                                             ║
║       ↑-prior line.  ↓-next line.  PgUp- Airport   PgDn- Alternate          ║
║        Cursor control keys:   ←  →  CTRL←  CTRL→  Home  End  Del            ║
║                                                                             ║
╚══════════════════════════════ ESCape to EXIT ═══════════════════════════════╝


)"));
  EXPECT_EQ(form.cell(4, 13).attr, PcAttribute(1, 15)) << "the field being edited is reversed";
  EXPECT_EQ(form.cursorCol(), 13);
  EXPECT_EQ(at(field20).cursorRow(), 15) << "PgDn goes to the alternate airports";
  EXPECT_EQ(Text(at(choice), 15, 23, 17), "LA GUARDIA NEWARK");

  // The save choice over the values as typed (the record is stored in
  // capitals), then the record rewritten in its own slot.
  EXPECT_TRUE(ShowsPicture(at(choice + 1), R"(
 AIRPORT FILES  01-05-2026       EDIT    AIRPORT RECORDS       RECORD #     2
╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║ Airport : kennedy intl                    State :nj      Altitude : 13      ║
║ Active Runway :                           North :        East :             ║
║ Airport Phone :                           FSS Phone :                       ║
║ Hazards :                                 Fuel Available :                  ║
║                                                                             ║
║═════════════════════════════════ NAVAIDS ═══════════════════════════════════║
║ ATIS :                                    Tower:                            ║
║ VOR Name/ID :                             VOR Frequency:                    ║
║ Beacon Name :                             Beacon Freq :                     ║
║ ILS Freq :                                NAV 2 Freq :                      ║
║ Notes : JFK NOTES                                                           ║
║ Alternate Airport : LA GUARDIA NEWARK                                       ║
╚═════════════════════════════════════════════════════════════════════════════╝

╔═══ MENU COMMANDS ═══════════════════════════════════════════════════════════╗
║                                                                             ║
║            Save Record   Continue Editing   Print   Quit                    ║
║                                                                             ║
║                                                                             ║
╚═════════════════════════════════════════════════════════════════════════════╝
            Use TAB Key or SPACE Bar to Select - RETurn to Choose

)"));
  EXPECT_EQ(slot(2), SlotBytes(*AirportProgram().record, {{1, "KENNEDY INTL"}, {2, "NJ"}, {3, "13"},
                                                          {19, "JFK NOTES"}, {20, "LA GUARDIA NEWARK"}}));
  // The record keeps its number, its slot and its first letter, so neither the record map nor the
  // K index may change, and the data file may not grow. A save that appended instead of rewriting
  // would show up in these three checks.
  EXPECT_EQ(recordMap(), original.at("RECORD.IDX"));
  EXPECT_EQ(index('K'), original.at("K.IDX"));
  EXPECT_EQ(dataFile().size(), original.at("AIRPORT.DAT").size());
  EXPECT_EQ(Text(at(after), 4, 13, 20), std::string(20, ' ')) << "saving clears the form";
  EXPECT_EQ(Text(at(after), 1, 74, 4), "    ");
}

// The blanks around "den" and its small letters must not matter to the search. Typing XYZ replaces
// the whole name on the form, and Esc then leaves the field without going through the save choice,
// so the record number stays shown but the files stay as they were.
TEST_F(AirportEditor, NamePrefixWithOneMatchAndEscOutOfAFieldWithoutSaving) {
  key("S");
  text("  den  ");
  key(Enter);
  const int field1 = text("XYZ");
  key(Esc);
  const int bar = key("Q");
  finish();
  EXPECT_EQ(Text(at(field1), 4, 13, 20), "DENVER INTL         ");
  EXPECT_EQ(Text(at(field1), 5, 52, 5), "17100");
  EXPECT_EQ(Text(at(bar), 4, 13, 20), "XYZ                 ") << "the values stay behind the next command bar";
  EXPECT_EQ(Text(at(bar), 1, 74, 4), "   3");
  EXPECT_EQ(allFiles(), original);
}

// "k" fits KENNEDY and KALAMAZOO, so a list is drawn over the lower part of the screen and the
// prompt moves from row 20 to row 25. The number typed there opens the record just as it would at
// the first prompt.
TEST_F(AirportEditor, SeveralMatchesAreListedAndANumberFromTheListOpensIt) {
  key("S");
  text("k");
  key(Enter);
  const int typedNumber = text("4");
  const int field1 = key(Enter);
  key(Esc);
  key("Q");
  finish();
  const CellScreen& list = at(typedNumber);
  EXPECT_EQ(Text(list, 16, 1, 3), "╚══");
  ExpectText(list, 17, 1, "RECORD #─AIRPORT────");
  EXPECT_EQ(Text(list, 17, 32, 5), "STATE");
  EXPECT_EQ(Text(list, 17, 54, 5), "NOTES");
  EXPECT_EQ(Text(list, 17, 79, 1), "┘");
  // Each record takes two screen rows because the notes column runs to the edge of the screen and
  // wraps. The second match is therefore expected on row 20, not on row 19.
  EXPECT_EQ(ProgramRun::Row(list, 18), "    2  KENNEDY              NY                      JFK NOTES");
  EXPECT_TRUE(ProgramRun::RowBlank(list, 19)) << "the notes ran on to this row";
  EXPECT_EQ(ProgramRun::Row(list, 20), "    4  KALAMAZOO            MI                      KZOO");
  EXPECT_EQ(Text(list, 25, 12, 47), "Enter AIRPORT NAME or NUMBER and/or press [RET]");
  EXPECT_EQ(Text(list, 25, 60, 1), "►");
  EXPECT_EQ(list.regionBottom(), 24) << "the scrolling region is back to rows 1 to 24";

  // Chosen: the list is gone, the frames are whole again.
  const CellScreen& form = at(field1 + 1);
  // Rows 16 to 25 were overwritten by the list and its prompt. The form needs the bottom border of
  // its own frame and both borders of the command panel back, and rows 24 and 25 empty, before
  // editing starts.
  EXPECT_EQ(Text(form, 4, 13, 9), "KALAMAZOO");
  EXPECT_EQ(Text(form, 1, 74, 4), "   4");
  EXPECT_EQ(Text(form, 16, 1, 2), "╚═");
  EXPECT_EQ(Text(form, 16, 79, 1), "╝");
  EXPECT_EQ(Text(form, 18, 1, 2), "╔═");
  EXPECT_EQ(Text(form, 23, 79, 1), "╝");
  EXPECT_TRUE(ProgramRun::RowBlank(form, 24));
  EXPECT_TRUE(ProgramRun::Row(form, 25).find("Enter AIRPORT") == std::string::npos);
  EXPECT_EQ(allFiles(), original);
}

// Under a match list row 23 belongs to the list: the "No such" notice
// there must give the list's cells back, not draw the panel's frame into it.
TEST_F(AirportEditor, ANumberWithoutARecordUnderTheMatchListLeavesTheListWhole) {
  // Five names under K make the list long enough to reach row 23, which two matches would not. The
  // earlier data base is replaced before the program runs, so "original" does not describe the
  // files of this test.
  writeDataBase(AirportProgram(), {{2, {{1, "KENNEDY"}, {2, "NY"}}},
                                   {3, {{1, "KEARNEY"}, {2, "NE"}}},
                                   {4, {{1, "KALAMAZOO"}, {2, "MI"}}},
                                   {5, {{1, "KEENE"}, {2, "NH"}}},
                                   {6, {{1, "KETCHIKAN"}, {2, "AK"}}}});
  key("S");
  text("k");
  key(Enter);
  const int listed = text("77");
  const int retry = key(Enter);
  key(Esc);
  key("Q");
  finish();
  const std::string row23 = ProgramRun::Row(at(listed), 23);
  // Fatal on purpose: unless a match really stands on row 23, comparing that row before and after
  // the notice would prove nothing.
  ASSERT_NE(row23.find("KETCHIKAN            AK"), std::string::npos) << row23;
  EXPECT_TRUE(anyViewShows(23, 29, "No such AIRPORT number"));
  EXPECT_EQ(ProgramRun::Row(at(retry + 1), 23), row23);
  EXPECT_EQ(Text(at(retry + 1), 25, 12, 5), "Enter");
}

// The number and name inputs have no length limit: a long text runs over the
// command panel's right frame. The frame comes back once the line is read, and
// the next try starts on a clean row.
TEST_F(AirportEditor, LongTypedTextsLeaveThePanelFrameWhole) {
  // The name is typed from column 61, right after the arrow in column 60. Of the 25 characters 20
  // fit up to column 80 and the other five beep. The text crosses the frame in column 79, which is
  // the cell that has to be restored.
  key("S");
  text("zzzzzzzzzzzzzzzzzzzzzzzzz");  // 25 characters: up to column 80
  key(Enter);
  const int nameRetry = text("kennedyxxxxxxxxxxxxxxxxxx");
  key(Enter);
  const int inField = key(Esc);
  key("E");
  text("1a34567890123");  // 13 characters from column 67: up to column 80; refused: not a number
  key(Enter);
  const int numberRetry = text("7");
  key(Enter);
  const int inNewField = key(Esc);
  key("Q");
  finish();
  struct Seen {
    const char* what;
    int key;
    int blankFrom;  // where row 20 must be blank up to the frame; 0: the key help stands there
  };
  // Each entry names a screen drawn just after a long line was read. The two prompts must also
  // have lost the typed text: the name prompt from column 61, the number prompt from column 68,
  // both up to column 78. The two forms have key help on that row, so only the frame is checked
  // there.
  const Seen seen[] = {{"the name prompt again", nameRetry, 61},
                       {"a record found with a long key", inField, 0},
                       {"the number prompt again", numberRetry, 68},
                       {"the new record's form", inNewField, 0}};
  for (const Seen& v : seen) {
    SCOPED_TRACE(v.what);
    if (v.blankFrom > 0) {
      EXPECT_EQ(Text(at(v.key), 20, v.blankFrom, 79 - v.blankFrom), std::string(static_cast<size_t>(79 - v.blankFrom), ' '))
          << ProgramRun::Row(at(v.key), 20);
    }
    EXPECT_EQ(Text(at(v.key), 20, 79, 2), "║ ");
  }
  EXPECT_EQ(Text(at(inField), 4, 13, 7), "KENNEDY");
  EXPECT_EQ(Text(at(inNewField), 1, 74, 4), "   7");
  // The 13 characters of the number text fit from column 68 to column 80, so they add no beeps for
  // length. Its single beep comes from the refusal after Enter.
  EXPECT_EQ(beeps(), 5 + 5 + 1) << "five characters past column 80 twice, then the refused number";
  EXPECT_EQ(allFiles(), original);
}

// Four inputs that open nothing are typed one after another, and the prompt has to come back after
// each. An unused number gets a notice on row 23, a name without a match gets one on row 25, and
// "12A" and "1" get neither.
TEST_F(AirportEditor, NumbersWithoutRecordsNamesWithoutMatchesAndUnusableKeys) {
  key("S");
  text("77");
  key(Enter);
  const int second = text("zz");
  key(Enter);
  const int third = text("12A");
  key(Enter);
  text("1");
  key(Enter);
  const int fourth = key(Esc);
  key("Q");
  finish();
  EXPECT_TRUE(anyViewShows(23, 29, "No such AIRPORT number"));
  // The notice was drawn into the panel's bottom border, so the border must be whole again by the
  // next prompt. The empty std::string is there because two string literals cannot be joined with
  // +.
  ExpectText(at(second), 23, 1, "╚" + std::string() + "════════════════════════════════════════════════════════");
  EXPECT_EQ(Text(at(second), 20, 12, 47), "Enter AIRPORT NAME or NUMBER and/or press [RET]");
  EXPECT_EQ(Text(at(second), 20, 60, 3), "►  ") << "the earlier typed text is gone";
  // NO MATCHES is gone again by the time a later prompt is checked, so all the recorded views are
  // searched for it. Adding 16 to the foreground colour asks for blinking; if the text never
  // appeared, the flag stays false and the test fails.
  bool blinking = false;
  for (const CellScreen& v : run.pc.views)
    if (Text(v, 25, 34, 12) == " NO MATCHES ") blinking = v.cell(25, 34).attr == PcAttribute(15 + 16, 1);
  EXPECT_TRUE(blinking);
  EXPECT_TRUE(ProgramRun::RowBlank(at(third), 25));
  EXPECT_EQ(beeps(), 0) << "unusable keys are refused silently";
  EXPECT_EQ(Text(at(fourth), 20, 12, 5), "Enter") << "12A and 1 only ask again";
  // Exactly one view shows the notice, and it belongs to 77. This proves that "12A" and "1" were
  // turned away before any record was looked up.
  EXPECT_EQ(run.viewsWith(23, 29, "No such AIRPORT number"), 1);
}

// Adds a record under the proposed number and then finds it by name in the same session. That
// second half fails if the new name reached the data file but not the letter index.
TEST_F(AirportEditor, AddWithTheProposedNumberThenFindItAgain) {
  key("E");
  const int accept = key(Enter);
  const int field1 = text("newport");
  key(Enter);
  text("ri");
  key(PgDn);
  key(Enter);
  key("S");
  key("S");
  text("NEWP");
  key(Enter);
  const int found = key(Esc);
  key("Q");
  finish();
  const CellScreen& asked = at(accept);
  ExpectText(asked, 1, 30, "    ADD   ");
  ExpectText(asked, 20, 14, "Enter NEW record number or press [ENTER] to accept 6 ►");
  const CellScreen& blank = at(field1);
  ExpectText(blank, 1, 74, "   6");
  ExpectText(blank, 4, 13, std::string(20, ' '));
  ExpectText(blank, 14, 11, std::string(50, ' '));
  ExpectText(blank, 1, 30, "    EDIT    ");

  // The record map is a row of two-byte words. The first word is the slot counter and record n has
  // its slot in word n, counted from 1, so record 6 is at byte (6 - 1) * 2 = 10. Number 1 would
  // fall on the counter itself, so no record can have it.
  EXPECT_EQ(recordMap().substr(0, 2), Words({6})) << "slot counter";
  EXPECT_EQ(recordMap().substr(10, 2), Words({6})) << "record 6 in slot 6";
  EXPECT_EQ(slot(6), SlotBytes(*AirportProgram().record, {{1, "NEWPORT"}, {2, "RI"}}));
  // The first word of a letter index counts the words in use, itself included, and the record
  // numbers follow. One entry therefore gives 2, then the number 6.
  EXPECT_EQ(index('N'), Words({2, 6}));
  ExpectText(at(found), 4, 13, "NEWPORT             ");
  ExpectText(at(found), 1, 74, "   6");
}

// Record number and slot are separate things: number 57 still takes the next slot, 6. The map
// grows to 57 words, with the slot at byte (57 - 1) * 2 = 112, while the Z index stores the record
// number and not the slot.
TEST_F(AirportEditor, AddUnderATypedNumber) {
  key("E");
  text("57");
  key(Enter);
  text("zephyr");
  key(PgDn);
  key(Enter);
  key("S");
  key("Q");
  finish();
  const std::string map = recordMap();
  ASSERT_EQ(map.size(), 57u * 2);
  EXPECT_EQ(map.substr(0, 2), Words({6}));
  EXPECT_EQ(map.substr(112, 2), Words({6})) << "record 57 in slot 6";
  EXPECT_EQ(map.substr(10, 2), Words({0})) << "number 6 stays free";
  EXPECT_EQ(slot(6), SlotBytes(*AirportProgram().record, {{1, "ZEPHYR"}}));
  EXPECT_EQ(index('Z'), Words({2, 57}));
}

// An existing number is not an error for Enter New Record: the record is opened for editing with
// its stored values, without a beep, and the form is not cleared for a new one.
TEST_F(AirportEditor, AddUnderANumberInUseOpensThatRecord) {
  key("E");
  text("3");
  key(Enter);
  const int field1 = key(Esc);
  key("Q");
  finish();
  ExpectText(at(field1), 4, 13, "DENVER INTL         ");
  ExpectText(at(field1), 1, 74, "   3");
  EXPECT_EQ(beeps(), 0);
  EXPECT_EQ(allFiles(), original);
}

// Each way of not getting a number ends differently: Esc and 0 close the command silently, "12x"
// beeps and asks again, and 1 beeps and closes the command. This gives two beeps in all, and none
// of the four may touch a file.
TEST_F(AirportEditor, AddCancelledOrRefusedNumbers) {
  key("E");
  key(Esc);  // cancels at once
  key("E");
  text("12x");
  const int again = key(Enter);  // not a number: beep, ask again
  text("1");
  key(Enter);  // 1: beep, the command ends
  key("E");
  text("0");
  const int bar = key(Enter);  // 0: ends silently
  key("Q");
  finish();
  EXPECT_EQ(beeps(), 2);
  ExpectText(at(again + 1), 20, 14, "Enter NEW record number or press [ENTER] to accept 6 ►");
  ExpectText(at(bar + 1), 20, 9, " Select Airport ");
  EXPECT_EQ(allFiles(), original);
}

// A record begun with Add and left unsaved is forgotten: saving another
// record afterwards rewrites it in place and appends nothing.
TEST_F(AirportEditor, ANewRecordLeftUnsavedNeverMakesALaterSaveAppend) {
  // All four ways are queued into a single run, each starting another new record. If any of them
  // left the "this is a new record" state behind, the save of record 2 at the end would take a new
  // slot, and the file comparison would show it.
  const std::vector<std::vector<std::string>> waysToLeave = {
      {Esc},                         // Esc in field 1
      {PgDn, Enter, "Q"},            // Quit on the save choice
      {PgDn, Enter, Esc},            // Esc on the save choice
      {PgDn, Enter, "P"},            // Print, which saves nothing
  };
  for (const auto& leave : waysToLeave) {
    SCOPED_TRACE(leave.size());
    key("E");
    key(Enter);
    text("ghost");
    for (const std::string& k : leave) key(k);
  }
  key("S");
  text("2");
  key(Enter);
  key(PgDn);
  key(Enter);
  key("S");
  key("Q");
  finish();
  EXPECT_EQ(allFiles(), original) << "record 2 rewritten as it was, no slot handed out";
}

// The refusal comes only at the save, after the form was left with an empty name. Editing then
// goes on in the same record, and it must still count as new: the second save has to hand out slot
// 6 and write the Z index.
TEST_F(AirportEditor, ANameTheStoreRefusesBeepsAndReturnsToField1) {
  key("E");
  key(Enter);
  key(PgDn);  // the name left empty
  key(Enter);
  key("S");
  const int retry = text("zed");
  const int leftName = key(Enter);
  key(PgDn);
  key(Enter);
  key("S");
  key("Q");
  finish();
  const CellScreen& refused = at(retry);
  EXPECT_EQ(ProgramRun::Row(refused, 24),
            "A NAME must not begin with a blank or any of  \\ / : * ? \" < > | . + , ; = [ ]");
  EXPECT_EQ(refused.cursorRow(), 4);
  EXPECT_EQ(refused.cursorCol(), 13);
  ExpectText(refused, 1, 30, "    EDIT    ");
  EXPECT_EQ(beeps(), 1);
  EXPECT_TRUE(ProgramRun::RowBlank(at(leftName + 1), 24)) << "the message goes once the name is left";
  // Saved on the second try, as a new record.
  EXPECT_EQ(recordMap().substr(0, 2), Words({6}));
  EXPECT_EQ(recordMap().substr(10, 2), Words({6}));
  EXPECT_EQ(slot(6), SlotBytes(*AirportProgram().record, {{1, "ZED"}}));
  EXPECT_EQ(index('Z'), Words({2, 6}));
}

// A full data base refuses the add as a refused name is refused: a beep, the
// message on row 24 until the name is left, the typed values still on the
// form, nothing written. Full is the slot counter or the new record's letter
// index at 32767.
TEST_F(AirportEditor, AFullDataBaseRefusesTheAddAndKeepsTheTypedRecord) {
  run.pc.type("Q");  // this fixture's own run only leaves again
  finish();
  // The first word of an index tells how many words are in use, so the file is brought to that
  // full length of 32767 two-byte words. In the map only the counter is changed; the other entries
  // stay as they were and record 7 is still free.
  std::string fullIndex = Words({32767});
  fullIndex.resize(32767 * 2, '\0');
  std::string fullMap = original.at("RECORD.IDX");
  fullMap.replace(0, 2, Words({32767}));
  const std::vector<std::pair<std::string, std::string>> cases = {{"RECORD.IDX", fullMap}, {"N.IDX", fullIndex}};
  // Each case gets its own copy of the data base and its own run, so that one full file at a time
  // causes the refusal. With only the N index full, the map still has room, and the add must be
  // refused before the slot counter or the data file is written.
  for (const auto& [file, bytes] : cases) {
    SCOPED_TRACE(file);
    ProgramRun r;
    const std::filesystem::path copy = copyDataBaseTo(r);
    WriteBytes(copy / file, bytes);
    const auto before = DirectoryFiles(copy);
    r.pc.type({"1", "E", "7", Enter});  // EDIT RECORDS, Enter New Record under number 7
    r.pc.typeText("newport");
    r.pc.type({Enter, "r", "i", PgDn, Enter, "S"});  // the state, the save choice, Save Record
    r.pc.type({Enter});  // the refusal's screen: the name field again
    r.pc.type({Esc, "Q", "6"});
    ASSERT_EQ(r.run(AirportProgram()), 0);
    EXPECT_EQ(r.pc.keysLeft(), 0u);
    // Key places are counted by hand here: "1", "E", "7" and Enter are 0 to 3, "newport" is 4 to
    // 10, Enter is 11, "r" and "i" are 12 and 13, and PgDn, Enter and "S" are 14 to 16. Key 17 is
    // thus the first one read after the refusal, and key 18 is read after the name was left.
    // Changing the typed keys moves both numbers.
    const CellScreen& refused = r.pc.atKey.at(17);
    EXPECT_EQ(ProgramRun::Row(refused, 24), std::string(13, ' ') + "The data base is full: no more records can be added.");
    EXPECT_EQ(ProgramRun::Text(refused, 4, 13, 7), "newport");
    EXPECT_EQ(ProgramRun::Text(refused, 4, 52, 2), "ri");
    EXPECT_EQ(ProgramRun::Text(refused, 1, 74, 4), "   7");
    EXPECT_EQ(refused.cursorRow(), 4);
    EXPECT_EQ(refused.cursorCol(), 13);
    EXPECT_TRUE(ProgramRun::RowBlank(r.pc.atKey.at(18), 24)) << "the message goes once the name is left";
    EXPECT_EQ(Beeps(r), 1);
    EXPECT_EQ(DirectoryFiles(copy), before) << "nothing written";
  }
}

// "C" has to return to field 1 with the typed text, not with the record read again from the file.
// The second pass changes nothing, so BOSTON in the slot proves that the first typing survived.
TEST_F(AirportEditor, ContinueEditingKeepsTheTypedValues) {
  key("S");
  text("2");
  key(Enter);
  text("boston");
  key(PgDn);
  key(Enter);
  key("C");
  const int again = key(Down);
  key(PgDn);
  key(Enter);
  key("S");
  key("Q");
  finish();
  ExpectText(at(again), 4, 13, "boston              ");
  EXPECT_EQ(at(again).cursorCol(), 13);
  ExpectText(at(again), 18, 5, " EDITING  KEY COMMANDS ");
  EXPECT_EQ(slot(2).substr(0, 20), Padded("BOSTON", 20));
}

// Print goes back to the command bar with the form as typed. The files must stay equal to the
// original, which shows that printing is no hidden way of saving.
TEST_F(AirportEditor, PrintLeavesTheValuesOnTheFormAndSavesNothing) {
  key("S");
  text("3");
  key(Enter);
  text("zzz");
  key(PgDn);
  key(Enter);
  key("P");
  const int bar = key("Q");
  finish();
  ExpectText(at(bar), 1, 30, " PRINTING ");
  ExpectText(at(bar), 4, 13, "zzz                 ");
  EXPECT_EQ(allFiles(), original);
}

TEST_F(AirportEditor, PrintSendsTheValuesAsCollectedToThePrinter) {
  run.pc.setPrinterStatus(1, printerbit::Ready);
  key("S");
  text("3");
  key(Enter);
  text("denver intl ");  // small letters and a trailing blank: printed in capitals without it
  key(PgDn);
  key(Enter);
  key("P");
  key("Q");
  finish();
  const std::string printed = run.pc.printed(1);
  // The text printed comes from the record as it would be stored. With the typed trailing blank
  // kept, the line would read "DENVER INTL , CO" and the search would fail.
  EXPECT_NE(printed.find("\r\nAirport: DENVER INTL, CO\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\r\nNorth: 17100  East: 21000\r\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.substr(printed.size() - 6), std::string("\n\r\n\r\r\n"));
  EXPECT_EQ(allFiles(), original) << "printing saves nothing";
}

// Three questions are put. The first gets "x" and then "n", the second, reached by the name prefix
// "kal", gets Esc, and the third gets "Y". Only "x" beeps; "n" and Esc both mean no. Selecting
// record 2 afterwards shows that the program itself no longer finds it.
TEST_F(AirportEditor, DeleteAsksAndOnlyYDeletes) {
  key("D");
  text("2");
  key(Enter);
  const int asked = key("x");  // another key: beep, the question again
  key("n");
  key("D");
  text("kal");
  key(Enter);
  key(Esc);
  key("D");
  text("2");
  key(Enter);
  key("Y");
  key("S");
  text("2");
  key(Enter);
  key(Esc);
  key("Q");
  finish();
  const CellScreen& q = at(asked);
  ExpectText(q, 1, 30, "   DELETE ");
  ExpectText(q, 20, 22, "Delete this AIRPORT (Y/N) ? █");
  ExpectText(q, 4, 13, "KENNEDY             ");
  ExpectText(q, 15, 23, "LA GUARDIA");
  EXPECT_EQ(beeps(), 1);
  std::string map = original.at("RECORD.IDX");
  // Record 2 has word 2 of the map, bytes 2 and 3. Setting it to zero is what makes the number
  // free; the slot counter in front of it stays as it is.
  map[2] = 0;
  map[3] = 0;
  EXPECT_EQ(recordMap(), map) << "record 2 no longer mapped";
  // Before the delete the K index held records 2 and 4. The count goes down from 3 to 2 and the
  // last entry, 4, is copied over the 2. The old last word is left in place behind the count,
  // which is why 4 stands there twice.
  EXPECT_EQ(index('K'), Words({2, 4, 4})) << "the last entry moved into the gap";
  EXPECT_EQ(dataFile(), original.at("AIRPORT.DAT")) << "the data stay in their slot";
  EXPECT_TRUE(anyViewShows(23, 29, "No such AIRPORT number"));
}

TEST_F(AirportEditor, HelpLeavesTheScreenExactlyAsItWas) {
  const int help = key("H");
  const int anyKey = key(Down);
  const int bar = key("Q");
  finish();
  const CellScreen& shown = at(anyKey);
  ExpectText(shown, 19, 5, " Select Airport allows you to PULL and VIEW an existing AIRPORT record.");
  ExpectText(shown, 22, 5, " Either option will enter the REVIEW/EDIT module for amending a record.  ");
  ExpectText(shown, 23, 65, " Any Key ");
  // All cells are compared, attributes included, so help must put back both the text it covered
  // and its colours.
  EXPECT_EQ(at(bar).cells(), at(help).cells());
  EXPECT_EQ(at(bar).cell(20, 9).attr, 0x70) << "Select highlighted again";
}

// No "Q" is queued: after Esc the main menu must already be the one reading the "6" from finish().
TEST_F(AirportEditor, EscOnTheCommandBarLeavesForTheMainMenu) {
  key(Esc);
  finish();
  for (const Tone& t : run.pc.tones) EXPECT_NE(t.hertz, 50);
}

TEST_F(AirportEditor, FieldMovesWithTheArrowsAndPageKeys) {
  key("S");
  text("2");
  key(Enter);
  const int moves = key(Up);  // field 1: Up visits it again
  for (const std::string& k : {Down, PgDn, Down, PgUp, Up}) key(k);
  key(Esc);
  key("Q");
  finish();
  // Entry k is the cursor before key k of the sequence Up, Down, PgDn, Down, PgUp, Up, Esc. Up
  // stays in the first field and Down stays in the last one, where Enter would have gone on to the
  // save choice. The seventh position is the one found when Esc is read.
  const std::pair<int, int> expected[] = {{4, 13}, {4, 13}, {4, 52}, {15, 23}, {15, 23}, {4, 13}, {4, 13}};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(at(moves + k).cursorRow(), expected[k].first) << "at key " << k;
    EXPECT_EQ(at(moves + k).cursorCol(), expected[k].second) << "at key " << k;
  }
}

TEST_F(AirportEditor, AKeyPausesANameSearchAndEscStopsIt) {
  run.pc.type("Q");  // this fixture's own run only leaves again
  finish();
  struct Case {
    const char* what;
    std::string secondKey;
    bool listShown;
  };
  const Case cases[] = {{"Esc stops after the first match, which is chosen", Esc, false},
                        {"another key lets the search go on to the list", "x", true}};
  // One run per case: the pause key arrives while the index K is scanned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun r;
    copyDataBaseTo(r);
    r.pc.type({"1", "S", "K", Enter});
    // This key is not there at once but arrives after one poll of the keyboard, so KENNEDY is
    // already found when the search stops for it. The key after it then decides: Esc ends the
    // search with a single match, which opens directly, and "x" lets it reach KALAMAZOO and show
    // the list.
    r.pc.typeAfterPolls(" ", 1);  // due at the scan's second record
    r.pc.type({c.secondKey});
    if (c.listShown) r.pc.type({Esc});  // gives up at the list's prompt
    r.pc.type({Esc, "Q", "6"});
    ASSERT_EQ(r.run(AirportProgram()), 0);
    EXPECT_EQ(r.pc.keysLeft(), 0u);
    // "1", "S", "K" and Enter are keys 0 to 3, the pause is 4 and the deciding key is 5. Key 6 is
    // the first one read after the search in both cases.
    const CellScreen& afterScan = r.pc.atKey.at(6);
    if (c.listShown) {
      EXPECT_EQ(ProgramRun::Text(afterScan, 17, 1, 8), "RECORD #");
      EXPECT_EQ(ProgramRun::Text(afterScan, 20, 8, 9), "KALAMAZOO");
    } else {
      EXPECT_EQ(ProgramRun::Text(afterScan, 4, 13, 7), "KENNEDY");
      EXPECT_EQ(ProgramRun::Text(afterScan, 1, 30, 12), "    EDIT    ");
    }
  }
}

// A failure inside the work screen names the work screen's own section on the
// fatal-error screen, not the main menu around it.
TEST_F(AirportEditor, AFatalFailureNamesTheWorkScreen) {
  std::filesystem::remove(dataDir() / "AIRPORT.DAT");
  // A link that names itself can never be resolved, so opening it fails although the entry exists.
  // That keeps it apart from a missing file, which the program takes as a record that is not
  // there.
  std::filesystem::create_symlink("AIRPORT.DAT", dataDir() / "AIRPORT.DAT");  // opening it fails: error 57
  key("S");
  text("2");
  key(Enter);
  // The run is started directly, not through finish(), because the program ends inside the work
  // screen and never comes back to the menu that would read the "6".
  EXPECT_EQ(run.run(AirportProgram()), FatalExitStatus);
  EXPECT_EQ(run.pc.leftOnExit, (std::vector<std::string>{"A FATAL error has occurred. Please RE-BOOT.",
                                                         "ERR =  57  LINE  4100 "}));
}

// A directory where a data base file should be is a missing file: the search
// finds nothing, the number has no record, and the add that would write the
// file is a disk error with its message; the program goes on.
TEST_F(AirportEditor, ADirectoryInPlaceOfAFileIsAMissingFileNotAFatalError) {
  // The record map stays usable, so number 2 still has a slot and the lookup gets as far as the
  // data file. The K index is replaced as well because both the search for "ken" and the add of
  // "kilo" need it.
  for (const char* name : {"K.IDX", "AIRPORT.DAT"}) {
    std::filesystem::remove(dataDir() / name);
    std::filesystem::create_directory(dataDir() / name);
  }
  const auto before = DirectoryFiles(dataDir());
  key("S");
  text("ken");
  key(Enter);
  text("2");
  const int noRecord = key(Enter);
  key(Esc);
  key("E");
  key(Enter);
  text("kilo");
  key(PgDn);
  key(Enter);
  // This save is the first step that has to write. Its failure leads back to the main menu once
  // the message is answered, so no "Q" is queued before finish(). The comparison at the end also
  // covers the record map, whose slot counter must not have moved.
  const int save = key("S");
  key(Enter);  // answers the disk error's message: the main menu
  finish();
  EXPECT_TRUE(anyViewShows(25, 34, " NO MATCHES "));
  EXPECT_TRUE(anyViewShows(23, 29, "No such AIRPORT number"));
  EXPECT_EQ(Text(at(noRecord + 1), 20, 12, 5), "Enter") << "the prompt again";
  ExpectText(at(save + 1), 25, 10, "A DISK error has occured. Please check disks and press return.");
  EXPECT_EQ(DirectoryFiles(dataDir()), before) << "nothing written";
}

}  // namespace
}  // namespace nvk
