// The airport program's work screen driven through EDIT RECORDS with real keys.
#include <gtest/gtest.h>

#include "airport/airport_program.h"
#include "tests/editor/editor_flow.h"

namespace nvk {
namespace {

class AirportEditor : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    writeDataBase(AirportProgram(), {
                                        {2, {{1, "KENNEDY"}, {2, "NY"}, {3, "13"}, {19, "JFK NOTES"}, {20, "LA GUARDIA"}}},
                                        {3, {{1, "DENVER INTL"}, {2, "CO"}, {3, "5431"}, {5, "17100"}, {6, "21000"}}},
                                        {4, {{1, "KALAMAZOO"}, {2, "MI"}, {19, "KZOO"}}},
                                        {5, {{1, "BOSTON LOGAN"}, {2, "MA"}}},
                                    });
    original = allFiles();
    key("1");  // EDIT RECORDS
  }
  void finish() { runProgram("6"); }
  std::map<std::string, std::string> original;
};

TEST_F(AirportEditor, WorkScreenLayout) {
  const int bar = key("Q");
  finish();
  const CellScreen& s = at(bar);
  struct Placed {
    int row, col;
    std::string text;
  };
  const Placed placed[] = {
      {1, 1, " AIRPORT FILES  01-05-2026    WORK WITH  AIRPORT RECORDS       RECORD #     "},
      {2, 1, "╔═"},
      {2, 78, "═╗"},
      {3, 1, "║"},
      {3, 79, "║"},
      {4, 3, "Airport :"},
      {4, 45, "State :"},
      {4, 60, "Altitude :"},
      {7, 45, "Fuel Available :"},
      {9, 1, "║══"},
      {9, 33, "══ NAVAIDS ══"},
      {9, 78, "═║"},
      {10, 45, "Tower:"},
      {15, 3, "Alternate Airport :"},
      {16, 1, "╚═"},
      {16, 78, "═╝"},
      {18, 1, "╔═══ MENU COMMANDS ══"},
      {20, 9, " Select Airport   Enter New Record   Delete   Help   Quit "},
      {23, 1, "╚═"},
      {24, 13, "Use TAB Key or SPACE Bar to Select - RETurn to Choose"},
  };
  for (const Placed& p : placed) ExpectText(s, p.row, p.col, p.text);
  for (const FormField& f : AirportProgram().workScreen.form)
    EXPECT_EQ(Text(s, f.labelRow, f.labelCol, static_cast<int>(f.label.size())), f.label);
  EXPECT_EQ(s.cell(20, 9).attr, 0x70);
  EXPECT_EQ(s.cell(20, 26).attr, PcAttribute(15, 1));
  EXPECT_EQ(s.cell(4, 13).attr, PcAttribute(15, 1));
  EXPECT_EQ(s.cell(1, 31).attr, PcAttribute(15, 1));
  EXPECT_TRUE(ProgramRun::RowBlank(s, 25));
  EXPECT_TRUE(ProgramRun::RowBlank(at(bar + 1), 24)) << "the hint goes with the bar";
}

TEST_F(AirportEditor, SelectByNumberEditAndSave) {
  key("S");
  text("2");
  key(Enter);
  const int field1 = text("kennedy intl ");  // from position 1: a new value
  key(Enter);
  text("nj");  // a full two-character field is left by itself
  key(PgDn);
  const int field20 = key(CtrlRight);
  key(CtrlRight);  // past "LA GUARDIA" and the blank after it
  text("NEWARK");
  const int choice = key(Enter);
  key("S");
  const int after = key("Q");
  finish();

  const CellScreen& form = at(field1);
  EXPECT_EQ(Text(form, 1, 30, 12), "    EDIT    ");
  EXPECT_EQ(Text(form, 1, 74, 4), "   2");
  EXPECT_EQ(Text(form, 4, 13, 20), "KENNEDY             ");
  EXPECT_EQ(Text(form, 4, 52, 2), "NY");
  EXPECT_EQ(Text(form, 14, 11, 9), "JFK NOTES");
  EXPECT_EQ(Text(form, 18, 1, 28), "╔═══ EDITING  KEY COMMANDS ═");
  ExpectText(form, 20, 9, "↑-prior line.  ↓-next line.  PgUp- Airport   PgDn- Alternate ");
  ExpectText(form, 21, 10, "Cursor control keys:   ←  →  CTRL←  CTRL→  Home  End  Del");
  EXPECT_EQ(Text(form, 23, 32, 16), " ESCape to EXIT ");
  EXPECT_EQ(form.cell(4, 13).attr, PcAttribute(1, 15)) << "the field being edited is reversed";
  EXPECT_EQ(form.cursorCol(), 13);
  EXPECT_EQ(at(field20).cursorRow(), 15) << "PgDn goes to the alternate airports";
  EXPECT_EQ(Text(at(choice), 15, 23, 17), "LA GUARDIA NEWARK");

  // The save choice, then the record rewritten in its own slot.
  const CellScreen& saveChoice = at(choice + 1);
  ExpectText(saveChoice, 18, 1, "╔═══ MENU COMMANDS ═════════");  // no remnant of the longer editing title
  ExpectText(saveChoice, 20, 13, " Save Record   Continue Editing   Print   Quit ");
  ExpectText(saveChoice, 24, 13, "Use TAB Key or SPACE Bar to Select - RETurn to Choose");
  EXPECT_EQ(slot(2), SlotBytes(*AirportProgram().record, {{1, "KENNEDY INTL"}, {2, "NJ"}, {3, "13"},
                                                          {19, "JFK NOTES"}, {20, "LA GUARDIA NEWARK"}}));
  EXPECT_EQ(recordMap(), original.at("RECORD.IDX"));
  EXPECT_EQ(index('K'), original.at("K.IDX"));
  EXPECT_EQ(dataFile().size(), original.at("AIRPORT.DAT").size());
  EXPECT_EQ(Text(at(after), 4, 13, 20), std::string(20, ' ')) << "saving clears the form";
  EXPECT_EQ(Text(at(after), 1, 74, 4), "    ");
}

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
  EXPECT_EQ(ProgramRun::Row(list, 18), "    2  KENNEDY              NY                      JFK NOTES");
  EXPECT_TRUE(ProgramRun::RowBlank(list, 19)) << "the notes ran on to this row";
  EXPECT_EQ(ProgramRun::Row(list, 20), "    4  KALAMAZOO            MI                      KZOO");
  EXPECT_EQ(Text(list, 25, 12, 47), "Enter AIRPORT NAME or NUMBER and/or press [RET]");
  EXPECT_EQ(Text(list, 25, 60, 1), "►");
  EXPECT_EQ(list.regionBottom(), 24) << "the scrolling region is back to rows 1 to 24";

  // Chosen: the list is gone, the frames are whole again.
  const CellScreen& form = at(field1 + 1);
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
  ExpectText(at(second), 23, 1, "╚" + std::string() + "════════════════════════════════════════════════════════");
  EXPECT_EQ(Text(at(second), 20, 12, 47), "Enter AIRPORT NAME or NUMBER and/or press [RET]");
  EXPECT_EQ(Text(at(second), 20, 60, 3), "►  ") << "the earlier typed text is gone";
  bool blinking = false;
  for (const CellScreen& v : run.pc.views)
    if (Text(v, 25, 34, 12) == " NO MATCHES ") blinking = v.cell(25, 34).attr == PcAttribute(15 + 16, 1);
  EXPECT_TRUE(blinking);
  EXPECT_TRUE(ProgramRun::RowBlank(at(third), 25));
  EXPECT_EQ(beeps(), 0) << "unusable keys are refused silently";
  EXPECT_EQ(Text(at(fourth), 20, 12, 5), "Enter") << "12A and 1 only ask again";
  EXPECT_EQ(run.viewsWith(23, 29, "No such AIRPORT number"), 1);
}

}  // namespace
}  // namespace nvk
