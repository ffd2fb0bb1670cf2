#include "shell/startup.h"

#include "screen/keyboard_input.h"
#include "screen/platform/runtime_error.h"
#include "screen/timing.h"
#include "shell/configuration.h"
#include "shell/error_trap.h"
#include "shell/main_menu.h"
#include "shell/title_screen.h"

namespace nvk {

namespace {

enum class RunEnd { Ended, Restart, Fatal };

// Start-up up to the title screen; false when the program ends in it (no configuration).
bool StartUp(App& app) {
  FillSharedTables(app);
  if (InSection(location::Configuration, [&] { return ReadConfiguration(app); }) == ConfigStatus::Missing)
    return false;
  InSection(location::TitleScreen, [&] { ShowTitleScreen(app); });
  return true;
}

RunEnd RunOnce(App& app) {
  // Step one arms the trap: everything below runs inside it.
  try {
    if (!InSection(location::StartUp, [&] { return StartUp(app); })) return RunEnd::Ended;
  } catch (const RuntimeError& failure) {
    switch (TrapError(app, failure)) {
      case TrapOutcome::Restart: return RunEnd::Restart;
      case TrapOutcome::End: return RunEnd::Fatal;
      default: break;  // on to the main menu
    }
  }
  switch (RunMainMenu(app)) {
    case MainMenuEnd::Restart: return RunEnd::Restart;
    case MainMenuEnd::Fatal: return RunEnd::Fatal;
    case MainMenuEnd::ExitToDos: break;
  }
  CellScreen& s = app.pc.screen();
  s.clearScreen();
  s.setScrollRegion(1, 24);
  return RunEnd::Ended;
}

}  // namespace

void FillSharedTables(App& app) {
  FillLockIndicators(app.tk);
  FillCalendarTables(app.tk);
  app.tk.MenuTitleLine = app.program.menuTitleLine;
  app.tk.MenuTitleRow = app.program.menuTitleRow;
}

int RunProgram(Platform& pc, const Program& program) {
  for (;;) {
    App app(pc, program);
    try {
      switch (RunOnce(app)) {
        case RunEnd::Ended: return 0;
        case RunEnd::Fatal: return FatalExitStatus;
        case RunEnd::Restart: continue;
      }
    } catch (const ScriptExhausted&) {
      throw;  // a test ran out of keys: not the program's failure
    } catch (const ProgramReplaced&) {
      return 0;  // the headless platform's stand-in for the hand-over
    } catch (const std::exception& failure) {
      TrapUnexpected(app, failure);
      return FatalExitStatus;
    }
  }
}

}  // namespace nvk
