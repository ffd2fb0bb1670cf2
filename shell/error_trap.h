#pragma once
// The one error trap: every run-time failure arrives here as a RuntimeError
// and is sorted by its number into the device, file, disk and fatal classes.
#include <exception>
#include <utility>

#include "run/app.h"
#include "screen/platform/runtime_error.h"

namespace nvk {

// Location numbers of the program's sections, shown on the fatal-error screen.
namespace location {
constexpr int StartUp = 1000;
constexpr int Configuration = 1200;
constexpr int TitleScreen = 1300;
constexpr int MainMenu = 4000;
constexpr int WorkScreen = 4100;
constexpr int Information = 4500;
constexpr int NewDataBase = 5000;
constexpr int SearchRecords = 5200;
constexpr int DiskRecovery = 9000;
}  // namespace location

// Runs body as the named section: a failure that leaves it carries the
// section's number unless an inner section has already stamped its own.
template <class Body>
decltype(auto) InSection(int sectionLocation, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (RuntimeError& e) {
    e.stampLocation(sectionLocation);
    throw;
  }
}

// Where the program goes on after a trapped failure.
enum class TrapOutcome {
  Continue,        // device class: the failed operation is skipped
  MainMenu,        // a new turn of the main menu
  Restart,         // start-up again from its first step
  NewDataBase,     // the floppy notice was answered Y: the new-data-base flow
  End,             // the fatal-error screen has been shown; the process ends
};

// Sorts the failure and runs the handling its class asks for.
TrapOutcome TrapError(App& app, const RuntimeError& failure);
// The same for a failure that is not a run-time error of the program's own
// operations (out of memory, an internal fault): always fatal.
TrapOutcome TrapUnexpected(App& app, const std::exception& failure);

void ShowFatalErrorScreen(App& app);
// The fatal-error screen's number line, for example "ERR =  53  LINE  4000 ".
std::string FatalNumberLine(int code, int errorLocation);

// Exit status of a process that ended in the fatal-error screen.
constexpr int FatalExitStatus = 1;

}  // namespace nvk
