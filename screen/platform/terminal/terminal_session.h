#pragma once
// The terminal in full-screen mode through curses: a UTF-8 locale, raw input
// (Ctrl+C is a key, not a signal), no echo, the alternate screen, colours.
// Ends in the user's own modes again; a restore for signals, crashes and
// exit() is armed for the whole time.
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "screen/platform/terminal/terminal_colours.h"

struct screen;  // curses' SCREEN

namespace nvk {

// A terminal the programs cannot run on; what() is one line saying why.
class UnusableTerminal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long the rest of an escape sequence may take when nothing else says.
constexpr std::chrono::milliseconds DefaultEscapeDelay{25};

struct TerminalOptions {
  int inputFd = 0;
  int outputFd = 1;
  std::string terminalType;  // empty: $TERM
  Bit7 bit7 = Bit7::Blink;    // what attribute bit 7 shows as
  // After an ESC, how long the rest of a key's sequence may take; an ESC with
  // nothing after it for this long is the Esc key.
  std::chrono::milliseconds escapeDelay = DefaultEscapeDelay;
};

class TerminalSession {
 public:
  // Throws UnusableTerminal when the terminal cannot be used (input or output
  // not a terminal, an unknown type, no cursor addressing) and
  // std::logic_error when another session is running in this process.
  explicit TerminalSession(const TerminalOptions& options);
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession();

  int inputFd() const { return inputFd_; }
  int outputFd() const { return outputFd_; }
  int ttyFd() const { return ttyFd_; }
  ColourMode colourMode() const { return colourMode_; }
  Bit7 bit7() const { return bit7_; }
  // The key strings terminfo knows for this terminal, with their PC key texts.
  std::vector<std::pair<std::string, std::string>> terminfoKeys() const;

  // Rings the terminal's bell.
  void ringBell();
  // Takes the window size from the terminal after it changed.
  void updateSize();
  // Back to the user's modes before another program is started in this
  // process, and into full-screen mode again if that failed.
  void suspend();
  void resume();
  // The orderly end; idempotent.
  void end();

 private:
  void computeRestoreEscapes();

  int inputFd_;
  int outputFd_;
  int ttyFd_;
  ::screen* screen_ = nullptr;
  std::FILE* in_ = nullptr;  // what curses reads from and writes to
  std::FILE* out_ = nullptr;
  bool ownFiles_ = false;
  bool ended_ = false;
  ColourMode colourMode_ = ColourMode::Mono;
  Bit7 bit7_ = Bit7::Blink;
};

}  // namespace nvk
