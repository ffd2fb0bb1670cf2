/*
 * Fills the command panel with its texts, some fixed and some taken from the program's work screen
 * description. The two editing functions only draw and return, while ShowWorkHelp holds the caller
 * until a key is pressed.
 */
#include "editor/editing_panels.h"

#include "editor/screen_writes.h"
#include "editor/work_screen.h"
#include "editor/work_screen_layout.h"
#include "screen/keyboard_input.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

using namespace work_layout;

const PlacedText AnyKeyNotice{.row = PanelBottom, .col = 65, .text = " Any Key "};
constexpr int AnyKeyRepair = 10;  // double lines over " Any Key " and the cell after it
constexpr int KeyHelpCursorRow = 21;
constexpr int WorkHelpCol = 5;

}  // namespace

void ShowEditingPanel(App& app) {
  CellScreen& s = app.pc.screen();
  app.editor.ModeText = ModeEdit;
  ShowMode(app);
  // The notice and this repair share the bottom border: ten double lines from column 65 cover
  // columns 65 to 74.
  WriteAt(s, AnyKeyNotice.row, AnyKeyNotice.col, Repeated(AnyKeyRepair, DoubleHorizontal));
  ClearCommandPanel(app);
  WriteAt(s, PanelTop, PanelTitleCol, EditingPanelTitle);
}

void ShowEditingKeyHelp(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  WriteAt(s, d.keyHelpMoves);
  WriteAt(s, KeyHelpCursorRow, d.keyHelpCursorColumn, CursorKeyHelp);
  PrintCentered(app.pc, PanelBottom, EscapeToExit);
  // Recolouring comes last because it works on cells already written; text printed later would
  // bring its own colours.
  if (d.recolourKeyHelp)
    RecolorRegion(app.pc, PanelFirstRow, InteriorCol, PanelLastRow, InteriorCol + InteriorWidth - 1,
                  CombineAttribute(static_cast<int16_t>(d.keyHelpForeground),
                                   static_cast<int16_t>(d.keyHelpBackground)),
                  0, 0);
}

void ShowWorkHelp(App& app) {
  const EditorDescription& d = app.program.workScreen;
  CellScreen& s = app.pc.screen();
  ClearCommandPanel(app);
  int row = PanelFirstRow;
  // Each line takes the next row with no check here, so the description must hold no more lines
  // than the panel has rows.
  for (const std::string& line : d.workHelpLines) WriteAt(s, row++, WorkHelpCol, line);
  WriteAt(s, AnyKeyNotice);
  WaitAnyKey(app.tk);
  ClearCommandPanel(app);
}

}  // namespace nvk
