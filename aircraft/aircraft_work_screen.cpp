/*
 * Describes the aircraft work screen as data: the record form, the command bar, the choices after
 * editing, the key help and the prompts. AircraftProgram calls it once and stores the returned
 * value in its workScreen. Members not assigned here keep the defaults of EditorDescription.
 */
#include "aircraft/aircraft_work_screen.h"

namespace nvk {

EditorDescription AircraftWorkScreen() {
  EditorDescription d;
  // Each entry is a label followed by two row and column pairs, the second just past the label.
  // "AIRCRAFT :" has 10 characters and starts at column 3, so it ends at 12, column 13 stays blank
  // and the second pair says 14. A longer label needs its second column moved too.
  d.form = {{
      {"AIRCRAFT :", 4, 3, 4, 14},
      {"Engines:", 4, 45, 4, 54},
      {"Model # :", 4, 60, 4, 70},
      {"Pwr Plant Mfg:", 5, 3, 5, 18},
      {"Tot Hr:", 5, 45, 5, 53},
      {"SMOH:", 5, 60, 5, 66},
      {"Manufacturer :", 6, 3, 6, 18},
      {"Year Mfg.:", 6, 45, 6, 56},
      {"Avionics:", 7, 3, 7, 13},
      {"Fuel Capacity (US Gal) :", 7, 45, 7, 70},
      {"Cruise (kts) :", 10, 3, 10, 17},
      {"Endurance 75% :", 10, 45, 10, 61},
      {"CG ARM (in) :", 11, 3, 11, 17},
      {"Useful Cargo :", 11, 45, 11, 60},
      {"Service Ceiling :", 12, 3, 12, 21},
      {"Stall TAS (No Flap) :", 12, 45, 12, 66},
      {"Rate of Climb (SL):", 13, 3, 13, 23},
      {"Empty Weight:", 13, 45, 13, 58},
      {"User Notes :", 14, 3, 14, 16},
      {"Maintenance Notes :", 15, 3, 15, 23},
  }};
  // The form uses rows 4 to 7 and 10 to 15, so the divider has to stay on row 8 or 9.
  d.dividerRow = 8;
  d.dividerTitle = "";
  d.filesTitle = "AIRCRAFT FILES  ";
  d.recordsTitle = " AIRCRAFT RECORDS       RECORD # ";
  d.forgetRecordOnOpen = false;

  d.commandPanelTitle = "  MENU COMMANDS  ";
  d.commands = {
      {" Select Aircraft ", WorkCommand::Select},
      {" Add Record ", WorkCommand::Add},
      {" Delete Record ", WorkCommand::Delete},
      {" Quit ", WorkCommand::Quit},
  };
  d.commandColumn = 13;
  d.barHint = "";
  d.escapeOnBar = BarEscape::LowTone;

  d.saveChoiceTitle = " FUNCTION KEY COMMANDS ";
  d.saveChoices = {
      {" Save Record ", SaveChoice::Save},
      {" Continue Editing ", SaveChoice::ContinueEditing},
      {" Quit ", SaveChoice::Quit},
  };
  d.saveChoiceColumn = 17;

  // 24 and 25 are the up and down arrow glyphs.
  d.keyHelpMoves = {20, 8, "\x18-Prior line.  \x19-Next line.  PgUp- Aircraft   PgDn- Maintenance "};
  d.keyHelpCursorColumn = 12;
  // The two colours below belong to this flag; the airport screen turns it off and sets neither.
  d.recolourKeyHelp = true;
  d.keyHelpForeground = 14;
  d.keyHelpBackground = 0;

  d.findPrompt = "Enter AIRCRAFT NAME or NUMBER and/or press [RET]";
  d.noSuchNumber = " No such AIRCRAFT number ";
  // The length is that of the text above with its outer blanks, 25 characters; change both
  // together.
  d.noSuchNumberFrameLength = 25;
  d.matchListTitles = {"ENGINES", "USER NOTES"};

  d.deleteQuestion = "Delete this AIRCRAFT (Y/N) ? ";
  return d;
}

}  // namespace nvk
