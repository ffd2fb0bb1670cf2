#include "editor/record_form.h"

#include <utility>

#include "editor/command_bar.h"
#include "editor/editing_panels.h"
#include "editor/field_editor.h"
#include "editor/record_print.h"
#include "editor/screen_writes.h"
#include "editor/work_screen.h"
#include "editor/work_screen_layout.h"
#include "screen/platform/pc_keys.h"
#include "screen/screen_primitives.h"
#include "screen/text_utils.h"
#include "store/data_base_files.h"

namespace nvk {

namespace {

using namespace work_layout;

constexpr int StartToneHertz = 80;
constexpr double StartToneTicks = 0.03;
constexpr int LastField = FieldCount;
constexpr uint8_t BothEnds = 3;

enum class SaveChoiceEnd { Saved, LeftUnsaved, EditAgain };

const FormField& Field(const App& app, int i) { return app.program.workScreen.form[static_cast<size_t>(i - 1)]; }
int Width(const App& app, int i) { return app.program.record->field(i).width; }

std::string& Value(App& app, int i) { return app.store.CurrentRecord.RecordFields[static_cast<size_t>(i)]; }

void ShowRefusal(App& app, StoreOutcome outcome) {
  app.pc.beep();
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
  PrintCentered(app.pc, HintRow, StoreOutcomeMessage(outcome));
}

// Saves through the store. A record begun with Add that the store refuses or
// cannot finish never stays marked as new: only its first successful save
// files it, and an interrupted one must not make a later save append again.
SaveChoiceEnd SaveRecord(App& app) {
  RecordState& record = app.store.CurrentRecord;
  StoreOutcome outcome = StoreOutcome::Done;
  try {
    outcome = SaveCurrentRecord(app.store);
  } catch (...) {
    record.NewRecordPending = false;
    throw;
  }
  switch (outcome) {
    case StoreOutcome::Done:
      ClearFormFields(app);
      return SaveChoiceEnd::Saved;
    case StoreOutcome::NameRefused:
    case StoreOutcome::SlotsExhausted:
      // Nothing was written; the typed values stay on the form from field 1,
      // where the user mends the name or leaves with Esc. The record still
      // waits for its first save, so a new one stays marked as new.
      ShowRefusal(app, outcome);
      return SaveChoiceEnd::EditAgain;
    case StoreOutcome::Abandoned:
      break;
  }
  record.NewRecordPending = false;
  return SaveChoiceEnd::LeftUnsaved;
}

SaveChoiceEnd OfferSaveChoice(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  CollectFormFields(app);
  ClearCommandPanel(app);
  // The editing panel's longer title may stand on the border: mend it first.
  WriteAt(s, PanelTop, InteriorCol, Repeated(InteriorWidth, DoubleHorizontal));
  WriteAt(s, PanelTop, PanelTitleCol, d.saveChoiceTitle);
  BlankHintRow(app);
  ShowBarHint(app);
  std::vector<std::string> items;
  for (const SaveChoiceItem& item : d.saveChoices) items.push_back(item.text);
  const int choice = ChooseCommand(app.tk, items, PanelLineRow, d.saveChoiceColumn);
  BlankHintRow(app);
  if (choice == 0) {
    ClearFormFields(app);
    return SaveChoiceEnd::LeftUnsaved;
  }
  switch (d.saveChoices[static_cast<size_t>(choice - 1)].choice) {
    case SaveChoice::Save:
      return SaveRecord(app);
    case SaveChoice::ContinueEditing:
      ShowEditingPanel(app);
      return SaveChoiceEnd::EditAgain;
    case SaveChoice::Print:
      app.editor.ModeText = ModePrinting;
      ShowMode(app);
      ClearCommandPanel(app);
      PrintCurrentRecord(app);
      return SaveChoiceEnd::LeftUnsaved;
    case SaveChoice::Quit:
      break;
  }
  return SaveChoiceEnd::LeftUnsaved;
}

// One pass through the fields from field 1; what ended it.
enum class PassEnd { Escaped, SaveChoiceOffered };

}  // namespace

void ShowRecordOnForm(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  WriteAt(s, RecordNumberRow, RecordNumberCol, FourPlaces(app.store.CurrentRecord.RecordNumber));
  for (int i = 1; i <= FieldCount; ++i) {
    std::string& value = Value(app, i);
    if (!value.empty() && static_cast<uint8_t>(value[0]) == 255) {
      value = EmptyMarker;
    } else {
      ShowFieldValue(app, i);
    }
  }
  StartEditing(app);
}

void ShowFieldValue(App& app, int i) {
  const FormField& f = Field(app, i);
  // Cut or blank-filled to the field's width, so it never runs into a label.
  WriteAt(app.pc.screen(), f.row, f.col, FitToWidth(Value(app, i), Width(app, i)));
}

void StartEditing(App& app) {
  CellScreen& s = app.pc.screen();
  ShowEditingPanel(app);
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  for (int i = 1; i <= FieldCount; ++i) {
    if (Value(app, i) != EmptyMarker) continue;
    const FormField& f = Field(app, i);
    WriteAt(s, f.row, f.col, Repeated(Width(app, i), ' '));
  }
  EditRecordForm(app);
}

bool EditRecordForm(App& app) {
  CellScreen& s = app.pc.screen();
  FieldEdit& edit = app.editor.field;
  RecordState& record = app.store.CurrentRecord;
  bool noticeShown = false;  // a refused save's notice stands on row 24 until field 1 is left
  for (;;) {
    ClearCommandPanel(app);
    ShowEditingPanel(app);
    edit.LockShown = 0;
    ShowEditingKeyHelp(app);
    s.setColor(app.tk.ForeColor, app.tk.BackColor);
    app.pc.tone(StartToneHertz, StartToneTicks);

    int i = 1;
    PassEnd end = PassEnd::Escaped;
    for (;;) {
      const FormField& f = Field(app, i);
      s.locate(f.row, f.col);
      edit.EditWidth = Width(app, i);
      edit.EditInitialText = s.bytesAt(f.row, f.col, edit.EditWidth + 1);
      EditField(app.tk, edit);
      if (std::exchange(noticeShown, false)) BlankHintRow(app);
      if (edit.EditExitFlag) {
        if (edit.EditExitKey == scan::Up) {
          if (i > 1) --i;
          continue;
        }
        if (edit.EditExitKey == scan::Down) {
          if (i < LastField) ++i;
          continue;
        }
        if (edit.EditExitKey == scan::PgUp) {
          i = 1;
          continue;
        }
        if (edit.EditExitKey == scan::PgDn) {
          i = LastField;
          continue;
        }
        if (edit.EditExitKey == ascii::Esc) break;
      }
      if (i == LastField) {
        end = PassEnd::SaveChoiceOffered;
        break;
      }
      ++i;
    }
    if (end == PassEnd::Escaped) {
      // Left without saving: the values stay on the screen, a new record is forgotten.
      record.NewRecordPending = false;
      return false;
    }
    switch (OfferSaveChoice(app)) {
      case SaveChoiceEnd::Saved:
        return true;
      case SaveChoiceEnd::LeftUnsaved:
        record.NewRecordPending = false;
        return false;
      case SaveChoiceEnd::EditAgain:
        noticeShown = true;
        break;  // from field 1 again, the typed values still on the screen
    }
  }
}

void CollectFormFields(App& app) {
  const CellScreen& s = app.pc.screen();
  for (int i = 1; i <= FieldCount; ++i) {
    const FormField& f = Field(app, i);
    std::string value = s.bytesAt(f.row, f.col, Width(app, i) + 1);
    UpperCaseLetters(value);
    int length = 0;
    TrimBlanks(value, BothEnds, length);
    value.resize(static_cast<size_t>(length));
    Value(app, i) = value;
  }
}

void ClearFormFields(App& app) {
  CellScreen& s = app.pc.screen();
  WriteAt(s, RecordNumberRow, RecordNumberCol, Repeated(4, ' '));
  for (int i = 1; i <= FieldCount; ++i) {
    const FormField& f = Field(app, i);
    WriteAt(s, f.row, f.col, Repeated(Width(app, i), ' '));
  }
}

}  // namespace nvk
