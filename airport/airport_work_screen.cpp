/*
 * Describes the airport work screen as data, in the same EditorDescription that the aircraft
 * screen fills: form, command bar, choices after editing, key help and prompts. AirportProgram
 * stores the returned value in its workScreen.
 */
#include "airport/airport_work_screen.h"

namespace nvk {

EditorDescription AirportWorkScreen() {
  EditorDescription d;
  // The order of the entries matters: NAV 2 Freq is the eighteenth, and the record printout refers
  // to it as field 18.
  d.form = {{
      {"Airport :", 4, 3, 4, 13},
      {"State :", 4, 45, 4, 52},
      {"Altitude :", 4, 60, 4, 71},
      {"Active Runway :", 5, 3, 5, 19},
      {"North :", 5, 45, 5, 52},
      {"East :", 5, 60, 5, 66},
      {"Airport Phone :", 6, 3, 6, 18},
      {"FSS Phone :", 6, 45, 6, 56},
      {"Hazards :", 7, 3, 7, 13},
      {"Fuel Available :", 7, 45, 7, 62},
      {"ATIS :", 10, 3, 10, 9},
      {"Tower:", 10, 45, 10, 52},
      {"VOR Name/ID :", 11, 3, 11, 16},
      {"VOR Frequency:", 11, 45, 11, 60},
      {"Beacon Name :", 12, 3, 12, 16},
      {"Beacon Freq :", 12, 45, 12, 59},
      {"ILS Freq :", 13, 3, 13, 14},
      {"NAV 2 Freq :", 13, 45, 13, 57},
      {"Notes :", 14, 3, 14, 11},
      {"Alternate Airport :", 15, 3, 15, 23},
  }};
  // Rows 8 and 9 are free of fields; the divider heads the radio entries that start on row 10.
  d.dividerRow = 9;
  d.dividerTitle = " NAVAIDS ";
  d.filesTitle = "AIRPORT FILES  ";
  d.recordsTitle = " AIRPORT RECORDS       RECORD # ";
  d.forgetRecordOnOpen = true;

  d.commandPanelTitle = " MENU COMMANDS ";
  // The label is only text, and the WorkCommand beside it names the action: Add reads "Enter New
  // Record" here and "Add Record" on the aircraft screen.
  d.commands = {
      {" Select Airport ", WorkCommand::Select}, {" Enter New Record ", WorkCommand::Add},
      {" Delete ", WorkCommand::Delete},         {" Help ", WorkCommand::Help},
      {" Quit ", WorkCommand::Quit},
  };
  d.commandColumn = 9;
  d.barHint = "Use TAB Key or SPACE Bar to Select - RETurn to Choose";
  d.escapeOnBar = BarEscape::Quit;
  // Text for the Help command above, which the aircraft screen doesn't offer.
  d.workHelpLines = {
      " Select Airport allows you to PULL and VIEW an existing AIRPORT record.",
      " Enter the AIRPORT'S record number or NAME when you are prompted.  ",
      " You may also ADD a new AIRPORT record to master files.",
      " Either option will enter the REVIEW/EDIT module for amending a record.  ",
  };

  d.saveChoiceTitle = " MENU COMMANDS ";
  // Print belongs with the recordPrint lines in AirportReports; the aircraft program has neither.
  d.saveChoices = {
      {" Save Record ", SaveChoice::Save},
      {" Continue Editing ", SaveChoice::ContinueEditing},
      {" Print ", SaveChoice::Print},
      {" Quit ", SaveChoice::Quit},
  };
  d.saveChoiceColumn = 13;

  // 24 and 25 are the up and down arrow glyphs.
  d.keyHelpMoves = {20, 9, "\x18-prior line.  \x19-next line.  PgUp- Airport   PgDn- Alternate "};
  d.keyHelpCursorColumn = 10;
  d.recolourKeyHelp = false;

  d.findPrompt = "Enter AIRPORT NAME or NUMBER and/or press [RET]";
  d.noSuchNumber = "No such AIRPORT number";
  // The length of the text above, 22 characters without outer blanks.
  d.noSuchNumberFrameLength = 22;
  d.matchListTitles = {"STATE", "NOTES"};

  d.deleteQuestion = "Delete this AIRPORT (Y/N) ? ";
  return d;
}

}  // namespace nvk
