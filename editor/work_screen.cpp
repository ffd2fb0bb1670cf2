/*
 * Runs the command loop of the record screen: it draws the title row, form and panel, offers the
 * command bar, and hands control to the finder, add, delete or help code before coming round
 * again. The drawing functions serve that loop and also the finder and the form while a command
 * runs. They share the mode text and match list flag in app.editor, and the screen itself, whose
 * title row is read back to learn whether something has cleared it.
 */
#include "editor/work_screen.h"

#include "editor/add_record.h"
#include "editor/command_bar.h"
#include "editor/delete_record.h"
#include "editor/editing_panels.h"
#include "editor/record_finder.h"
#include "editor/record_form.h"
#include "editor/screen_writes.h"
#include "editor/work_screen_layout.h"
#include "screen/draw_box.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

using namespace work_layout;

constexpr int TitleRow = 1;
constexpr int TitleBlanksCol = 2;
constexpr int TitleBlanks = 78;
constexpr int FilesTitleCol = 2;
// WORK WITH fills columns 31 to 39; a ten-character mode such as ModeGet, written from column 30,
// covers all of it.
constexpr int OpeningModeCol = 31;
constexpr int ModeCol = 30;
constexpr int RecordsTitleCol = 41;
constexpr const char* AfterDate = "    ";

constexpr int PanelBorderRepair = 30;  // centred on row 23: columns 25 to 54
constexpr int HintBlanks = 78;

constexpr char DoubleVertical = static_cast<char>(186);

constexpr int LowToneHertz = 50;
constexpr double LowToneTicks = 2;

// Step 6 on: the command panel with its bar; the command chosen.
WorkCommand OfferCommands(App& app, bool& escaped) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  ClearCommandPanel(app);
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  WriteAt(s, PanelTop, PanelTitleCol, d.commandPanelTitle);
  ShowBarHint(app);
  std::vector<std::string> items;
  for (const WorkCommandItem& item : d.commands) items.push_back(item.text);
  app.editor.CommandChoice = ChooseCommand(app.tk, items, PanelLineRow, d.commandColumn);
  BlankHintRow(app);
  // The choice counts from 1, so 1 picks commands[0]. 0 means Escape and must leave before the
  // index is formed, as 0 - 1 would become a huge size_t. The Quit returned then is only a filler:
  // the caller tests escaped first.
  escaped = app.editor.CommandChoice == 0;
  if (escaped) return WorkCommand::Quit;
  return d.commands[static_cast<size_t>(app.editor.CommandChoice - 1)].command;
}

void SetMode(App& app, const char* mode) {
  app.editor.ModeText = mode;
  ShowMode(app);
}

void DrawTitleRow(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  WriteAt(s, TitleRow, TitleBlanksCol, Repeated(TitleBlanks, ' '));
  // The texts go on from left to right, so a later one wins where the title and date reach into
  // its columns.
  WriteAt(s, TitleRow, FilesTitleCol, d.filesTitle + app.pc.dateText() + AfterDate);
  WriteAt(s, TitleRow, OpeningModeCol, app.editor.ModeText);
  WriteAt(s, TitleRow, RecordsTitleCol, d.recordsTitle);
}

bool TitleRowShown(const App& app) {
  const std::string& title = app.program.workScreen.filesTitle;
  return app.pc.screen().bytesAt(TitleRow, FilesTitleCol, static_cast<int>(title.size())) == title;
}

}  // namespace

void ShowMode(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  WriteAt(s, TitleRow, ModeCol, app.editor.ModeText);
}

void ClearCommandPanel(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  // Rows 19 to 22 only: a title on the top frame, row 18, stays until it is overwritten.
  for (int row = PanelFirstRow; row <= PanelLastRow; ++row)
    WriteAt(s, row, InteriorCol, Repeated(InteriorWidth, ' '));
  PrintCentered(app.pc, PanelBottom, Repeated(PanelBorderRepair, DoubleHorizontal));
}

void DrawWorkForm(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  DrawBox(app.tk, FormTop, BoxLeft, FormBottom, BoxRight, 0);
  DrawBox(app.tk, PanelTop, BoxLeft, PanelBottom, BoxRight, 0);
  for (const FormField& f : d.form) WriteAt(s, f.labelRow, f.labelCol, f.label);
  WriteAt(s, d.dividerRow, InteriorCol, Repeated(InteriorWidth, DoubleHorizontal));
  // Written after the line because it stands in the middle of it.
  if (!d.dividerTitle.empty()) PrintCentered(app.pc, d.dividerRow, d.dividerTitle);
}

void BlankHintRow(App& app) {
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
  PrintCentered(app.pc, HintRow, Repeated(HintBlanks, ' '));
}

void ShowBarHint(App& app) {
  const std::string& hint = app.program.workScreen.barHint;
  if (hint.empty()) return;
  app.pc.screen().setColor(app.tk.ForeColor, app.tk.BackColor);
  PrintCentered(app.pc, HintRow, hint);
}

void MendPanelFrame(App& app, int row) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  // Two cells, columns 79 and 80: the frame and the blank that removes overrun text.
  s.putText(row, BoxRight, std::string(1, DoubleVertical) + " ", s.currentAttr());
}

void ClearPanelRowFrom(App& app, int row, int col) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  // From column 60 this is 79 - 60 = 19 blanks, columns 60 to 78, stopping short of the frame.
  WriteAt(s, row, col, Repeated(BoxRight - col, ' '));
  MendPanelFrame(app, row);
}

// Labels come back but field values do not, and a caller with a match list open must drop its flag
// itself.
bool RestoreClearedWorkScreen(App& app) {
  if (TitleRowShown(app)) return false;
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  s.clearScreen();
  DrawTitleRow(app);
  DrawWorkForm(app);
  ClearCommandPanel(app);
  WriteAt(s, PanelTop, PanelTitleCol, app.program.workScreen.commandPanelTitle);
  return true;
}

void RunWorkScreen(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  RecordState& record = app.store.CurrentRecord;
  if (d.forgetRecordOnOpen) record.RecordNumber = 0;
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  s.clearScreen();
  // A disk error that left the finder while its match list was open comes
  // back here through the main menu: no list is on the cleared screen.
  app.editor.MatchListShown = false;
  // Row 25 stays outside the scrolling region.
  s.setScrollRegion(1, 24);
  if (app.editor.ModeText.empty()) app.editor.ModeText = ModeWorkWith;
  DrawTitleRow(app);

  // False skips the redraw for one turn, when the form is known to be standing: after a restore, a
  // refused Escape or help.
  bool drawForm = true;
  for (;;) {
    // A store message for a missing file (aircraft program) clears the whole
    // screen; the work screen then comes back whole.
    if (RestoreClearedWorkScreen(app)) drawForm = false;
    if (drawForm) DrawWorkForm(app);
    drawForm = true;
    bool escaped = false;
    const WorkCommand command = OfferCommands(app, escaped);
    if (escaped) {
      // This leaves the loop, since no switch has been entered yet.
      if (d.escapeOnBar == BarEscape::Quit) break;
      app.pc.tone(LowToneHertz, LowToneTicks);
      drawForm = false;
      continue;
    }
    switch (command) {
      case WorkCommand::Select:
        SetMode(app, ModeGet);
        ClearCommandPanel(app);
        // A record begun with Add and never saved is forgotten here at the latest.
        record.NewRecordPending = false;
        // An empty key means the user gave up. Otherwise CurrentRecord is already read, and
        // showing it runs the whole edit before returning here.
        if (!PromptAndFindRecord(app).empty()) ShowRecordOnForm(app);
        break;
      case WorkCommand::Add:
        SetMode(app, ModeAdd);
        ClearCommandPanel(app);
        AddRecordCommand(app);
        break;
      case WorkCommand::Delete:
        SetMode(app, ModeDelete);
        DeleteRecordCommand(app);
        break;
      case WorkCommand::Help:
        // Help may draw anywhere, as the saved screen is put back afterwards.
        SaveScreen(app.tk);
        ShowWorkHelp(app);
        RestoreScreen(app.tk);
        drawForm = false;
        break;
      case WorkCommand::Quit:
        s.setColor(app.tk.ForeColor, app.tk.BackColor);
        // A break here would only leave the switch and offer the bar again.
        return;
    }
  }
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
}

}  // namespace nvk
