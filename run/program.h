#pragma once
// What makes one program of the pair: its texts, its main menu and the few
// switches in which the two programs differ. The framework reads only this.
#include <array>
#include <string>
#include <vector>

#include "run/editor_description.h"
#include "run/report_description.h"
#include "screen/placed_text.h"
#include "store/record_layout.h"

namespace nvk {

enum class MenuAction { EditRecords, SearchRecords, Information, StartSibling, NewDataBase, ExitToDos };

struct MainMenuEntry {
  std::string text;
  MenuAction action = MenuAction::ExitToDos;
  std::string programFile;     // StartSibling: the file name appended to ProgramDir
  std::string loadingMessage;  // StartSibling with a check first: shown while it loads
};

// How a sibling program is started.
enum class SiblingStart {
  HandOver,      // at once; a missing file reaches the error trap as error 53
  CheckFirst,    // look for the file first; a missing one costs a low tone
};

// What the error trap does after a disk error.
enum class DiskRecovery {
  RestartOrMenu,  // message on row 25; Esc restarts the program, other keys go to the main menu
  FloppyNotice,   // message, then the floppy-check notice of the new-data-base flow
};

// Which configured directory holds the program's data base.
enum class DataDirectory { Airport, Aircraft };

struct InformationScreen {
  bool titleStartsWithFirstName = false;  // the title is FirstName followed by titleText
  std::string titleText;
  std::vector<std::string> lines;  // rows 9 onward
};

struct Program {
  std::string name;                   // the program's file name, for messages
  std::string parmMissingMessage;     // shown when PARM.OVL is missing
  bool clearLocksWhenParmMissing = false;

  std::string titleScreenTitle;       // inside the box under the large NV-KIT
  int titleScreenFirstRow = 4;        // row of the first of its nine lines

  std::string menuProgramName;        // row 3 of the main menu page
  int userNameRow = 6;                // the user's name in double quotes
  std::string menuTitleLine;          // written by the menu selector near the bottom
  int menuTitleRow = 23;
  std::vector<MainMenuEntry> mainMenu;

  SiblingStart siblingStart = SiblingStart::HandOver;
  DiskRecovery diskRecovery = DiskRecovery::RestartOrMenu;
  // The error trap's message after a disk error: RestartOrMenu writes it at
  // its row and column, FloppyNotice centres it on its row of the cleared screen.
  PlacedText diskErrorMessage;
  DataDirectory dataDirectory = DataDirectory::Airport;

  // The record type, the word that names a record in prompts and messages
  // ("AIRPORT", "AIRCRAFT"), and whether the store looks for its files before
  // it reads or writes them (aircraft) or creates them on open (airport).
  const RecordLayout* record = nullptr;
  std::string recordWord;
  bool checkFilesBeforeUse = false;
  // With checkFilesBeforeUse: the notice of a missing file, centred on its
  // row of the cleared screen after a low tone, for a second.
  PlacedText missingFileNotice;
  // The record FORMAT NEW DATA BASE installs under number 2 (aircraft program).
  const FieldTexts* installRecord = nullptr;

  InformationScreen information;

  // The record work screen, its form and the editor's texts.
  EditorDescription workScreen;
  // The search screen, its lists and printed pages.
  ReportDescription reports;
};

}  // namespace nvk
