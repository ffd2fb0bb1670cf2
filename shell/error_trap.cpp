/*
 * Turns a caught failure into the place where the program goes on. TrapError stores code and
 * location in app.errors and then chooses by class: a device error is dropped, a disk error leads
 * to a recovery dialogue, and file and fatal errors end on the fatal screen. That screen prints
 * from app.errors, so the code must be stored before it is drawn.
 */
#include "shell/error_trap.h"

#include <new>

#include "screen/keyboard_input.h"
#include "screen/number_text.h"
#include "screen/platform/pc_keys.h"
#include "screen/screen_primitives.h"
#include "screen/timing.h"
#include "shell/disk_notice.h"

namespace nvk {

namespace {

// The fatal-error screen: this line, and the numbers on the row under it.
const PlacedText FatalLine{.row = 12, .col = 1, .text = "A FATAL error has occurred. Please RE-BOOT."};
constexpr int InternalErrorCode = 51;
constexpr int FatalHighToneTicks = 3;
constexpr int FatalLowToneTicks = 1;
// The length of both tones, 4 clock ticks of 1/18.2 second.
constexpr int FatalTonesMilliseconds = (FatalHighToneTicks + FatalLowToneTicks) * 10000 / 182;

TrapOutcome RecoverFromDiskError(App& app) {
  CellScreen& s = app.pc.screen();
  const PlacedText& message = app.program.diskErrorMessage;
  // Here the message is written over the screen as it stands, and Esc restarts while another key
  // leads to the main menu. In the other mode DiskNotice clears the screen, so the message is
  // given one second first.
  if (app.program.diskRecovery == DiskRecovery::RestartOrMenu) {
    WriteAt(s, message);
    WaitKeyCode(app.tk);
    return app.tk.keys.KeyCode == ascii::Esc ? TrapOutcome::Restart : TrapOutcome::MainMenu;
  }
  s.clearScreen();
  PrintCentered(app.pc, message);
  WaitSeconds(app.tk, 1);
  return DiskNotice(app.tk) ? TrapOutcome::NewDataBase : TrapOutcome::MainMenu;
}

}  // namespace

std::string FatalNumberLine(int code, int errorLocation) {
  return "ERR = " + NumberText(code) + " LINE " + NumberText(errorLocation);
}

void ShowFatalErrorScreen(App& app) {
  CellScreen& s = app.pc.screen();
  s.setScrollRegion(1, 24);
  s.clearRegion();
  const std::string numbers = FatalNumberLine(app.errors.ErrorCode, app.errors.ErrorLocation);
  WriteAt(s, FatalLine);
  WriteAt(s, FatalLine.row + 1, FatalLine.col, numbers);
  // The screen stands while the tones sound, before the program ends.
  app.pc.showFrame(0);
  app.pc.tone(200, FatalHighToneTicks);
  app.pc.tone(50, FatalLowToneTicks);
  // Integer arithmetic makes this 4 * 10000 / 182 = 219 milliseconds, the length of both tones.
  app.pc.showFrame(FatalTonesMilliseconds);
  s.setScrollRegion(1, 24);
  app.pc.leaveOnExit({FatalLine.text, numbers});
}

TrapOutcome TrapError(App& app, const RuntimeError& failure) {
  app.errors.ErrorCode = failure.code();
  app.errors.ErrorLocation = failure.location();
  switch (ClassifyError(failure.code())) {
    case ErrorClass::Device:
      app.errors.ErrorCode = 0;
      return TrapOutcome::Continue;
    case ErrorClass::File:
    case ErrorClass::Fatal:
      ShowFatalErrorScreen(app);
      return TrapOutcome::End;
    case ErrorClass::Disk:
      try {
        // A second failure in here carries location 9000 unless an inner section stamped its own.
        return InSection(location::DiskRecovery, [&] { return RecoverFromDiskError(app); });
      } catch (const RuntimeError& again) {
        // A failure while recovering is trapped like any other.
        return TrapError(app, again);
      }
  }
  return TrapOutcome::End;
}

TrapOutcome TrapUnexpected(App& app, const std::exception& failure) {
  // A plain exception carries no location, so the screen shows whatever ErrorLocation already
  // holds.
  app.errors.ErrorCode =
      dynamic_cast<const std::bad_alloc*>(&failure) != nullptr ? err::OutOfMemory : InternalErrorCode;
  ShowFatalErrorScreen(app);
  return TrapOutcome::End;
}

}  // namespace nvk
