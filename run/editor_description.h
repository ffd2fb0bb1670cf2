#pragma once
// What the record editor takes from a program's description: the record form
// with its labels and value areas, the work screen's titles and commands, the
// save choice, the key help and the texts of the finder and the add and delete
// commands. The work screen, the form and the finder are written once and read
// only this; each program fills one in its own folder.
#include <array>
#include <string>
#include <vector>

#include "screen/placed_text.h"
#include "store/record_layout.h"

namespace nvk {

// One field of the record form: its label and where its value is edited. The
// value area is as wide as the stored field (the program's RecordLayout).
struct FormField {
  std::string label;
  int labelRow = 0, labelCol = 0;
  int row = 0, col = 0;  // first cell of the value area
};

// The commands of the work screen's command bar.
enum class WorkCommand { Select, Add, Delete, Help, Quit };
struct WorkCommandItem {
  std::string text;  // with its own blank at both ends
  WorkCommand command = WorkCommand::Quit;
};

// The items of the choice offered after the last field.
enum class SaveChoice { Save, ContinueEditing, Print, Quit };
struct SaveChoiceItem {
  std::string text;
  SaveChoice choice = SaveChoice::Quit;
};

// What Esc on the work screen's command bar does.
enum class BarEscape {
  Quit,     // leaves the work screen as Quit does
  LowTone,  // a low tone, and the bar again
};

struct EditorDescription {
  std::array<FormField, FieldCount> form;  // form[0] is field 1
  int dividerRow = 9;                      // double line between the field groups
  std::string dividerTitle;                // centred on it; empty for none

  // Row 1: the files title (followed by the date and four blanks) at column 2
  // and the records title at column 41.
  std::string filesTitle;
  std::string recordsTitle;
  // Whether opening the work screen forgets the current record's number.
  bool forgetRecordOnOpen = false;

  std::string commandPanelTitle;  // row 18, column 5
  std::vector<WorkCommandItem> commands;
  int commandColumn = 9;  // the bar's first item on row 20
  // Centred on row 24 while a command bar waits; empty for none.
  std::string barHint;
  BarEscape escapeOnBar = BarEscape::Quit;
  // The work screen's help text, rows 19 to 22 at column 5 (Help command).
  std::array<std::string, 4> workHelpLines;

  std::string saveChoiceTitle;  // row 18, column 5
  std::vector<SaveChoiceItem> saveChoices;
  int saveChoiceColumn = 13;

  // The key help while a record is edited: the field moves on row 20 and the
  // cursor keys on row 21 (its text is the same for both programs).
  PlacedText keyHelpMoves;
  int keyHelpCursorColumn = 10;
  // Whether the panel's interior is recoloured while the key help shows.
  bool recolourKeyHelp = false;
  int keyHelpForeground = 14, keyHelpBackground = 0;

  // The finder: its prompt on row 20 (25 under a match list), the message for
  // a number without a record and how much of the frame it covers, and the
  // titles of the match list's third and fourth columns (columns 32 and 54).
  std::string findPrompt;
  std::string noSuchNumber;
  int noSuchNumberFrameLength = 22;
  std::array<std::string, 2> matchListTitles;

  // The delete question.
  std::string deleteQuestion;
};

}  // namespace nvk
