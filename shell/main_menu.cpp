#include "shell/main_menu.h"

#include <optional>

#include "editor/work_screen.h"
#include "reports/report_choice.h"
#include "screen/bwindow/bwindow.h"
#include "screen/menu_select.h"
#include "screen/screen_primitives.h"
#include "screen/timing.h"
#include "shell/error_trap.h"
#include "shell/information.h"
#include "shell/new_data_base.h"

namespace nvk {

namespace {

const PlacedText ModuleLine{.row = 2, .text = "NV-KIT MODULE"};
constexpr int SiblingMessageRow = 12;
// How long the loading message stands before the other program takes the terminal.
constexpr int LoadingMessageMilliseconds = 500;

// Aircraft program: look for the sibling first; a missing one costs a low tone.
void LaunchProgram(App& app, const std::string& fileName, const std::string& message) {
  app.NormalAttribute = static_cast<uint8_t>(CombineAttribute(app.tk.ForeColor, app.tk.BackColor));
  ScreenWipe(app.pc, app.NormalAttribute);
  const std::string program = app.config.ProgramDir + fileName;
  // The same look-up that starting it uses: the name as it stands, then without ".EXE".
  if (!app.pc.files().findProgram(program)) {
    app.pc.tone(50, 5);
    return;
  }
  PrintCentered(app.pc, SiblingMessageRow, message);
  app.pc.showFrame(LoadingMessageMilliseconds);
  app.pc.replaceProgram(program);
}

void StartSibling(App& app, const MainMenuEntry& entry) {
  if (app.program.siblingStart == SiblingStart::CheckFirst) {
    LaunchProgram(app, entry.programFile, entry.loadingMessage);
  } else {
    app.pc.showFrame(0);  // the cleared screen, as the user sees it while the other program loads
    app.pc.replaceProgram(app.config.ProgramDir + entry.programFile);
  }
}

void DrawMainMenuPage(App& app) {
  Toolkit& tk = app.tk;
  CellScreen& s = app.pc.screen();
  BuildDateLine(tk);
  tk.menu.MenuCount = static_cast<int>(app.program.mainMenu.size());
  for (int i = 1; i <= tk.menu.MenuCount; ++i) tk.menu.MenuItems[static_cast<size_t>(i)] = app.program.mainMenu[static_cast<size_t>(i - 1)].text;
  s.setColor(tk.ForeColor, tk.BackColor);
  s.clearScreen();
  WindowArgs heading{.row1 = 2, .col1 = 2, .row2 = 3, .col2 = 78,
                     .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                     .explode = 0, .shadow = 0, .labelColor = tk.ForeColor, .title = ""};
  BWINDOW(tk, heading);
  PrintCentered(app.pc, ModuleLine);
  PrintCentered(app.pc, 3, app.program.menuProgramName);
  PrintCentered(app.pc, app.program.userNameRow, "\"" + app.config.UserName + "\"");
  WindowArgs menuWindow{.row1 = 8, .col1 = 10, .row2 = 18, .col2 = 70,
                        .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                        .explode = 0, .shadow = -1, .labelColor = tk.ForeColor, .title = ""};
  BWINDOW(tk, menuWindow);
}

// One turn; true when the user chose EXIT TO DOS.
bool MainMenuTurn(App& app) {
  DrawMainMenuPage(app);
  MenuSelect(app.tk, app.tk.ForeColor, app.tk.BackColor, app.tk.DateLine);
  app.pc.screen().clearScreen();
  const MainMenuEntry& entry = app.program.mainMenu.at(static_cast<size_t>(app.tk.menu.MenuChoice - 1));
  if (entry.action == MenuAction::ExitToDos) return true;
  if (entry.action == MenuAction::StartSibling) {
    StartSibling(app, entry);
  } else {
    RunMenuFunction(app, entry.action);
  }
  return false;
}

}  // namespace

void RunMenuFunction(App& app, MenuAction action) {
  switch (action) {
    case MenuAction::Information:
      InSection(location::Information, [&] { ShowInformation(app); });
      break;
    case MenuAction::EditRecords:
      InSection(location::WorkScreen, [&] { RunWorkScreen(app); });
      break;
    case MenuAction::SearchRecords:
      InSection(location::SearchRecords, [&] { ReportChoice(app); });
      break;
    case MenuAction::NewDataBase:
      if (app.program.installRecord != nullptr)
        InSection(location::NewDataBase, [&] { CreateDataBase(app.tk, app.store, *app.program.installRecord); });
      break;
    case MenuAction::StartSibling:
    case MenuAction::ExitToDos:
      break;
  }
}

MainMenuEnd RunMainMenu(App& app) {
  // A function the error trap asks for (the new-data-base flow after the
  // floppy notice) runs before the next turn, under the same trap.
  std::optional<MenuAction> pending;
  for (;;) {
    try {
      if (pending) {
        const MenuAction action = *pending;
        pending.reset();
        InSection(location::MainMenu, [&] { RunMenuFunction(app, action); });
      } else if (InSection(location::MainMenu, [&] { return MainMenuTurn(app); })) {
        return MainMenuEnd::ExitToDos;
      }
    } catch (const RuntimeError& failure) {
      switch (TrapError(app, failure)) {
        case TrapOutcome::Continue:
        case TrapOutcome::MainMenu:
          break;
        case TrapOutcome::NewDataBase:
          pending = MenuAction::NewDataBase;
          break;
        case TrapOutcome::Restart:
          return MainMenuEnd::Restart;
        case TrapOutcome::End:
          return MainMenuEnd::Fatal;
      }
    }
  }
}

}  // namespace nvk
