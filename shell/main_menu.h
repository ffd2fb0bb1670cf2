#pragma once
#include "run/app.h"

namespace nvk {

enum class MainMenuEnd { ExitToDos, Restart, Fatal };

// The main menu: a turn per choice until EXIT TO DOS, a restart asked for by
// the error trap, or the fatal-error screen.
MainMenuEnd RunMainMenu(App& app);

// Runs one of the program's own functions chosen from the main menu.
void RunMenuFunction(App& app, MenuAction action);

}  // namespace nvk
