/*
 * Runs the delete command as one conversation: find a record, show its fields, ask, and delete
 * only on Y. N and Esc leave the record alone, and all three answers end by clearing the form and
 * the panel.
 */
#include "editor/delete_record.h"

#include "editor/record_finder.h"
#include "editor/record_form.h"
#include "editor/screen_writes.h"
#include "editor/work_screen.h"
#include "editor/work_screen_layout.h"
#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"

namespace nvk {

namespace {

constexpr int QuestionRow = work_layout::PanelLineRow;
constexpr int QuestionCol = 22;
constexpr char BlockCursor = static_cast<char>(219);

void ShowFields(App& app) {
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
  for (int i = 1; i <= FieldCount; ++i) ShowFieldValue(app, i);
}

}  // namespace

void DeleteRecordCommand(App& app) {
  app.editor.ModeText = DeleteCommandMode;
  ShowMode(app);
  // An empty result ends the command before anything is asked; the mode text set above stays.
  if (PromptAndFindRecord(app).empty()) return;
  CellScreen& s = app.pc.screen();
  for (;;) {
    // Fields and question are drawn again on each pass, so any other key beeps and asks afresh.
    ShowFields(app);
    ClearCommandPanel(app);
    WriteAt(s, QuestionRow, QuestionCol, app.program.workScreen.deleteQuestion);
    s.setColor(app.tk.ForeColor, app.tk.BackColor);
    s.print(std::string(1, BlockCursor));
    WaitKeyCode(app.tk);
    const int code = app.tk.keys.KeyCode;
    if (code == 'N' || code == 'n' || code == ascii::Esc) break;
    if (code == 'Y' || code == 'y') {
      DeleteCurrentRecord(app.store);
      break;
    }
    app.pc.beep();
  }
  ClearFormFields(app);
  ClearCommandPanel(app);
}

}  // namespace nvk
