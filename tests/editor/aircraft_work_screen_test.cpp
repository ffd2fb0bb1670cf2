// The aircraft program's work screen: the same framework on its own form,
// commands and texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "aircraft/aircraft_program.h"
#include "tests/editor/editor_flow.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

// Starts the aircraft program on three records, numbers 2 to 4, and opens its work screen. Tests
// line up keys first, call finish(), and then look at screens and files. The number key() or
// text() returns names a moment: at() with it gives the screen as it stood when that key was about
// to be taken, for text() its first character, so the effect of a key shows at the next one.
class AircraftEditor : public EditorFlow {
 protected:
  void SetUp() override {
    EditorFlow::SetUp();
    writeDataBase(AircraftProgram(), {
                                         {2, {{1, "SKYHAWK N1190F"}, {2, "1"}, {3, "172N"}, {19, "MY NOTES"}}},
                                         {3, {{1, "SENECA"}, {2, "2"}, {7, "PIPER"}}},
                                         {4, {{1, "BONANZA"}, {2, "1"}}},
                                     });
    original = allFiles();
    key("1");  // EDIT RECORDS
  }
  // 7 leaves the main menu, so each test must first have returned to the menu with Q.
  void finish() { runProgram("7"); }
  std::map<std::string, std::string> original;
};

TEST_F(AircraftEditor, WorkScreenLayoutAndEscOnTheBar) {
  const int bar = key(Esc);
  const int again = key("Q");
  finish();
  const CellScreen& s = at(bar);
  // The divider on row 8 without a title, row 9 empty, no hint line on row 24.
  EXPECT_TRUE(ShowsPicture(s, R"(
 AIRCRAFT FILES  01-05-2026   WORK WITH  AIRCRAFT RECORDS       RECORD #
╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║ AIRCRAFT :                                Engines:       Model # :          ║
║ Pwr Plant Mfg:                            Tot Hr:        SMOH:              ║
║ Manufacturer :                            Year Mfg.:                        ║
║ Avionics:                                 Fuel Capacity (US Gal) :          ║
║═════════════════════════════════════════════════════════════════════════════║
║                                                                             ║
║ Cruise (kts) :                            Endurance 75% :                   ║
║ CG ARM (in) :                             Useful Cargo :                    ║
║ Service Ceiling :                         Stall TAS (No Flap) :             ║
║ Rate of Climb (SL):                       Empty Weight:                     ║
║ User Notes :                                                                ║
║ Maintenance Notes :                                                         ║
╚═════════════════════════════════════════════════════════════════════════════╝

╔═══  MENU COMMANDS  ═════════════════════════════════════════════════════════╗
║                                                                             ║
║            Select Aircraft   Add Record   Delete Record   Quit              ║
║                                                                             ║
║                                                                             ║
╚═════════════════════════════════════════════════════════════════════════════╝


)"));
  // The blank before Select Aircraft belongs to the highlighted first command: 0x70 is black on
  // light grey, the PC's reverse video.
  EXPECT_EQ(s.cell(20, 13).attr, 0x70);
  // Esc: a low tone and the bar again, the screen otherwise as it was.
  EXPECT_EQ(run.pc.tones.back(), (Tone{50, 2}));
  // Cells carry colours as well as characters, so a moved highlight would show here too.
  EXPECT_EQ(at(again).cells(), s.cells());
}

// Finds SKYHAWK by the start of its name typed in small letters, changes fields 2 and 20, and
// saves. The other fields are given no new text and have to come back from the data file as they
// went in.
TEST_F(AircraftEditor, SelectByNameEditAndSave) {
  key("S");
  text("sky");
  key(Enter);
  // The form as loaded, before any change: Down then goes on to field 2.
  const int field1 = key(Down);
  text("2");
  key(Enter);  // field 2 of width 2: one character and Enter
  // Jumps past fields 3 to 19 to Maintenance Notes, field 20.
  key(PgDn);
  const int field20 = text("new engine");
  // Enter in the last field ends the editing and brings the save panel.
  const int choice = key(Enter);
  key("S");
  key("Q");
  finish();
  const CellScreen& form = at(field1);
  EXPECT_TRUE(ShowsPicture(form, R"(
 AIRCRAFT FILES  01-05-2026      EDIT    AIRCRAFT RECORDS       RECORD #    2
╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║ AIRCRAFT : SKYHAWK N1190F                 Engines: 1     Model # : 172N     ║
║ Pwr Plant Mfg:                            Tot Hr:        SMOH:              ║
║ Manufacturer :                            Year Mfg.:                        ║
║ Avionics:                                 Fuel Capacity (US Gal) :          ║
║═════════════════════════════════════════════════════════════════════════════║
║                                                                             ║
║ Cruise (kts) :                            Endurance 75% :                   ║
║ CG ARM (in) :                             Useful Cargo :                    ║
║ Service Ceiling :                         Stall TAS (No Flap) :             ║
║ Rate of Climb (SL):                       Empty Weight:                     ║
║ User Notes : MY NOTES                                                       ║
║ Maintenance Notes :                                                         ║
╚═════════════════════════════════════════════════════════════════════════════╝

╔═══ EDITING  KEY COMMANDS ═══════════════════════════════════════════════════╗
║                                                                             ║
║      ↑-Prior line.  ↓-Next line.  PgUp- Aircraft   PgDn- Maintenance        ║
║          Cursor control keys:   ←  →  CTRL←  CTRL→  Home  End  Del          ║
║                                                                             ║
╚══════════════════════════════ ESCape to EXIT ═══════════════════════════════╝


)"));
  EXPECT_EQ(form.cell(20, 8).attr, PcAttribute(14, 0)) << "the key help is yellow on black";
  EXPECT_EQ(form.cell(22, 78).attr, PcAttribute(14, 0));
  EXPECT_EQ(form.cell(23, 40).attr, PcAttribute(15, 1)) << "the bottom border keeps its colours";
  // The label starts in column 3 and takes 19 columns, to 21; after a blank the field begins at
  // 23, where the cursor waits before the first character.
  EXPECT_EQ(at(field20).cursorRow(), 15);
  EXPECT_EQ(at(field20).cursorCol(), 23);
  // One key after the Enter, when the panel it opened waits for S.
  const CellScreen& saveChoice = at(choice + 1);
  EXPECT_TRUE(ShowsPicture(saveChoice, R"(
 AIRCRAFT FILES  01-05-2026      EDIT    AIRCRAFT RECORDS       RECORD #    2
╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║ AIRCRAFT : SKYHAWK N1190F                 Engines: 2     Model # : 172N     ║
║ Pwr Plant Mfg:                            Tot Hr:        SMOH:              ║
║ Manufacturer :                            Year Mfg.:                        ║
║ Avionics:                                 Fuel Capacity (US Gal) :          ║
║═════════════════════════════════════════════════════════════════════════════║
║                                                                             ║
║ Cruise (kts) :                            Endurance 75% :                   ║
║ CG ARM (in) :                             Useful Cargo :                    ║
║ Service Ceiling :                         Stall TAS (No Flap) :             ║
║ Rate of Climb (SL):                       Empty Weight:                     ║
║ User Notes : MY NOTES                                                       ║
║ Maintenance Notes : new engine                                              ║
╚═════════════════════════════════════════════════════════════════════════════╝

╔═══ FUNCTION KEY COMMANDS ═══════════════════════════════════════════════════╗
║                                                                             ║
║                Save Record   Continue Editing   Quit                        ║
║                                                                             ║
║                                                                             ║
╚═════════════════════════════════════════════════════════════════════════════╝


)"));
  EXPECT_EQ(saveChoice.cell(21, 10).attr, PcAttribute(15, 1)) << "clearing the panel ends the yellow";
  // The new text was typed in small letters and stands so on the form; the slot holds it in
  // capitals.
  EXPECT_EQ(slot(2), SlotBytes(*AircraftProgram().record,
                               {{1, "SKYHAWK N1190F"}, {2, "2"}, {3, "172N"}, {19, "MY NOTES"}, {20, "NEW ENGINE"}}));
  // An edit rewrites the record in its own slot, so neither the slot counter nor a map entry may
  // change.
  EXPECT_EQ(recordMap(), original.at("RECORD.IDX"));
}

// Takes one record through its whole life: added as number 5, found by name, deleted, and then
// looked for in vain. The files are checked after the run, so they show what a deletion leaves
// behind.
TEST_F(AircraftEditor, AddFindAndDelete) {
  key("A");
  // An empty input accepts the proposal: three records in slots 2 to 4 make the counter 4, and the
  // proposal is one more, 5.
  const int accept = key(Enter);
  text("mooney");
  key(PgDn);
  key(Enter);
  key("S");
  // The S above saved; this one, on the command bar again, is Select Aircraft.
  key("S");
  text("MOO");
  key(Enter);
  const int found = key(Esc);
  key("D");
  text("5");
  key(Enter);
  const int asked = key("y");
  key("S");
  // The freed number is asked for again and must bring the no-such notice, after which Esc leaves
  // the prompt.
  text("5");
  key(Enter);
  key(Esc);
  key("Q");
  finish();
  ExpectText(at(accept), 20, 14, "Enter NEW record number or press [ENTER] to accept 5 ►");
  ExpectText(at(found), 4, 14, "MOONEY              ");
  ExpectText(at(found), 1, 74, "   5");
  ExpectText(at(asked), 20, 22, "Delete this AIRCRAFT (Y/N) ? █");
  EXPECT_TRUE(anyViewShows(23, 29, " No such AIRCRAFT number "));
  // Deletion clears the way to the record, not its bytes: slot 5 still holds the name.
  EXPECT_EQ(slot(5), SlotBytes(*AircraftProgram().record, {{1, "MOONEY"}}));
  EXPECT_EQ(recordMap().substr(0, 2), Words({5})) << "the slot stays handed out";
  // Map entries take two bytes, so position 5 starts at byte (5 - 1) * 2 = 8.
  EXPECT_EQ(recordMap().substr(8, 2), Words({0})) << "number 5 freed";
  // The first word is the end position, back from 2 to 1, which means empty; the 5 after it lies
  // past the end and no longer counts.
  EXPECT_EQ(index('M'), Words({1, 5}));
}

TEST_F(AircraftEditor, AMissingDataFileShowsTheStoreMessageAndTheWorkScreenComesBack) {
  // The record map stays, so number 2 still finds its slot and the read fails at the data file.
  std::filesystem::remove(dataDir() / "AIRCRAFT.DAT");
  key("S");
  text("2");
  key(Enter);
  const int afterNumber = text("s");  // a name search reads records too
  key(Enter);
  const int afterName = key(Esc);
  const int bar = key("Q");
  finish();
  // The notice is off the screen by the next prompt, so it is looked for among the views of the
  // whole run.
  EXPECT_TRUE(anyViewShows(12, 19, "Your AIRCRAFT directory PATH is incorrect."));
  EXPECT_TRUE(anyViewShows(23, 29, " No such AIRCRAFT number "));
  // The prompt comes again on the whole work screen, not on the cleared one.
  for (const int k : {afterNumber, afterName}) {
    SCOPED_TRACE(k);
    ExpectText(at(k), 1, 2, "AIRCRAFT FILES  ");
    ExpectText(at(k), 4, 3, "AIRCRAFT :");
    ExpectText(at(k), 16, 1, "╚═");
    ExpectText(at(k), 18, 1, "╔═══  MENU COMMANDS  ══");
    ExpectText(at(k), 20, 1, "║");
    ExpectText(at(k), 20, 12, "Enter AIRCRAFT NAME or NUMBER and/or press [RET]►");
    ExpectText(at(k), 23, 1, "╚════════════════════════════════════════");
    ExpectText(at(k), 12, 3, "Service Ceiling :                         Stall");  // the notice is gone
  }
  ExpectText(at(bar), 1, 2, "AIRCRAFT FILES  ");
  ExpectText(at(bar), 4, 3, "AIRCRAFT :");
  ExpectText(at(bar), 20, 13, " Select Aircraft ");
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "AIRCRAFT.DAT"));
}

TEST_F(AircraftEditor, ASaveThatFindsNoDataFileGivesTheCommandBarOnTheWholeWorkScreen) {
  std::filesystem::remove(dataDir() / "AIRCRAFT.DAT");
  key("A");
  key(Enter);  // the proposed number: the record map is still there
  text("mooney");
  key(PgDn);
  key(Enter);
  key("S");  // Save Record: the store looks for the data file first
  // Taken on the command bar: after the abandoned save the form and its save panel are already
  // closed.
  const int bar = key("Q");
  finish();
  EXPECT_TRUE(anyViewShows(12, 19, "Your AIRCRAFT directory PATH is incorrect."));
  const CellScreen& s = at(bar);
  ExpectText(s, 1, 2, "AIRCRAFT FILES  ");
  ExpectText(s, 4, 3, "AIRCRAFT :");
  ExpectText(s, 15, 3, "Maintenance Notes :");
  ExpectText(s, 16, 1, "╚═");
  ExpectText(s, 18, 1, "╔═══  MENU COMMANDS  ══");
  ExpectText(s, 20, 13, " Select Aircraft   Add Record   Delete Record   Quit ");
  ExpectText(s, 12, 3, "Service Ceiling :                         Stall");  // the notice is gone
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "AIRCRAFT.DAT"));
  // The append is abandoned before its first write, so even the slot counter in the map's first
  // word is as it was.
  EXPECT_EQ(recordMap(), original.at("RECORD.IDX")) << "nothing was filed";
}

}  // namespace
}  // namespace nvk
