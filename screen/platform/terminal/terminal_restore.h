#pragma once
// Puts the terminal back the way the user had it, whatever ends the program:
// a signal from outside (SIGTERM, SIGHUP, SIGINT, SIGQUIT), a crash, an
// uncaught exception, or exit() from anywhere. Signal handlers may do only
// async-signal-safe things, so the restore is precomputed: the saved terminal
// modes for tcsetattr and the escape strings (reset attributes and colours,
// whole-screen scrolling region, visible cursor, leave the alternate screen)
// for write(2). The orderly end (curses' own endwin) runs through the exit hook
// or the platform's destructor instead.
#include <termios.h>

#include <string_view>

namespace nvk {

// Starts watching: installs the handlers and keeps the modes to restore.
// Done before curses starts, so that curses leaves these signals to us.
// Throws std::logic_error when already armed: there is one terminal.
// saved: the user's terminal modes, or nullptr when there are none to restore
// (the output is no terminal).
void ArmTerminalRestore(int ttyFd, int outFd, const termios* saved);
// The escape strings that undo full-screen mode.
void SetRestoreEscapes(std::string_view escapes);
// Whether the terminal is in full-screen mode now (a signal restores only then).
void SetTerminalActive(bool active);
// The orderly end to run if the program calls exit() without ending the platform.
void SetExitHook(void (*hook)(void* context), void* context);
// The async-signal-safe restore; does nothing when not active.
void RestoreTerminalNow();
// Stops watching and puts the previous signal dispositions back.
void DisarmTerminalRestore();
// The signal dispositions a replacing program must start with (SIGPIPE is
// ignored while the platform runs).
void ResetSignalsForExec();
// Back to the platform's dispositions when the exec failed.
void UndoResetSignalsForExec();

// A descriptor that becomes readable when the window size changes: a wait
// for input watches it (and empties it). -1 before the first arming.
int ResizeWakeFd();
// True once after the window size changed (SIGWINCH).
bool TakeResizeRequest();
// Whether a size change is waiting to be taken.
bool ResizeRequested();

}  // namespace nvk
