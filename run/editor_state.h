#pragma once
// The record editor's part of the program-wide state: the mode on the title
// row, the field editor's inputs and results, the last command chosen and the
// finder's match list.
#include <string>

namespace nvk {

// The field line editor's inputs (set before EditField), results (read after
// it) and the lock state last shown, which lasts from one field to the next.
struct FieldEdit {
  int EditWidth = 0;            // N, the field's width
  std::string EditInitialText;  // the N + 1 characters to start from; emptied by the editor
  std::string EditResult;
  bool EditExitFlag = false;  // left with Esc or a key the editor does not handle
  int EditExitKey = 0;        // that key's second code, or 27 for Esc
  int LockShown = 0;          // Num Lock / Caps Lock state in the indicator: 0, 32, 64 or 96
};

struct EditorState {
  std::string ModeText;  // empty until the work screen first opens
  int CommandChoice = 0;
  FieldEdit field;
  bool MatchListShown = false;
  int promptRow = 20;  // the finder's prompt row: 20, or 25 under a match list
};

}  // namespace nvk
