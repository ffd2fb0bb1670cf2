#include "editor/add_record.h"

#include "editor/record_finder.h"
#include "editor/record_form.h"
#include "editor/screen_writes.h"
#include "editor/work_screen.h"
#include "editor/work_screen_layout.h"
#include "screen/keyboard_input.h"
#include "screen/platform/pc_keys.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

using namespace work_layout;

constexpr int PromptRow = PanelLineRow;
constexpr int InputGap = 1;  // blank columns between the proposal and the input

}  // namespace

std::string PromptNewRecordNumber(App& app) {
  CellScreen& s = app.pc.screen();
  RecordState& record = app.store.CurrentRecord;
  for (;;) {
    // The proposal: the slot after the slot counter, read anew after a bad typed number.
    const int proposal = ReadSlotCounter(app.store) + 1;
    const std::string proposalText = std::to_string(proposal);
    record.RecordNumber = static_cast<int16_t>(proposal);
    for (;;) {
      // A refused try's text may stand beyond the prompt and over the frame.
      ClearPanelRowFrom(app, PromptRow, InteriorCol);
      s.setColor(app.tk.ForeColor, app.tk.BackColor);
      PrintCentered(app.pc, PromptRow, NewNumberPrompt + proposalText);
      // The input begins one blank after the proposal, which stays whole on the screen.
      s.locate(PromptRow, s.cursorCol() + InputGap);
      InputLine(app.tk);
      MendPanelFrame(app, PromptRow);
      const std::string typed = app.tk.keys.InputText;
      if (typed.empty()) {
        if (app.tk.keys.KeyText == CharKey(ascii::Esc)) return typed;
        if (proposal <= 0 || proposal >= HighestNumber) {
          app.pc.beep();
          continue;  // the same proposal again
        }
        record.RecordNumber = static_cast<int16_t>(proposal);
        return proposalText;
      }
      bool notNumber = false;
      int value = 0;
      ParseRecordNumber(typed, notNumber, value);
      if (notNumber || value > HighestNumber) {
        app.pc.beep();
        break;  // the counter is read again
      }
      record.RecordNumber = static_cast<int16_t>(value);
      return typed;
    }
  }
}

void AddRecordCommand(App& app) {
  RecordState& record = app.store.CurrentRecord;
  record.NewRecordPending = false;
  ClearCommandPanel(app);
  const std::string typed = PromptNewRecordNumber(app);
  if (typed.empty() || record.RecordNumber == 0) return;
  if (record.RecordNumber < LowestNumber || record.RecordNumber > HighestNumber) {
    app.pc.beep();
    return;
  }
  ReadRecordByNumber(app.store);
  if (!record.NoSuchRecord) {
    // A number in use opens the record that has it.
    CloseMatchList(app);
    ShowRecordOnForm(app);
    return;
  }
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  WriteAt(s, RecordNumberRow, RecordNumberCol, FourPlaces(record.RecordNumber));
  for (int i = 1; i <= FieldCount; ++i) record.RecordFields[static_cast<size_t>(i)] = EmptyMarker;
  record.NewRecordPending = true;
  StartEditing(app);
  ClearFormFields(app);
  ClearCommandPanel(app);
}

}  // namespace nvk
