#include "screen/platform/terminal/terminal_session.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#define NCURSES_NOMACROS  // curses' function-like macros would capture our own names
#include <curses.h>
#include <term.h>

#include "screen/platform/pc_keys.h"
#include "screen/platform/terminal/terminal_restore.h"

namespace nvk {

namespace {

bool CodesetIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// Only the character type follows the user's locale: numbers, collation and
// the rest stay as in the C locale, the way the programs format them.
void EnsureUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (CodesetIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, name) && CodesetIsUtf8()) return;
}

// A terminfo string capability, or "" when the terminal has none.
std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

// Without terminfo's padding ("$<5>"), which only tputs understands.
std::string WithoutPadding(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '<') {
      const size_t close = s.find('>', i);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string NameOfFd(int fd, const char* fallback) {
  if (fd == STDIN_FILENO) return "standard input";
  if (fd == STDOUT_FILENO) return "standard output";
  return fallback;
}

// Refuses, before anything is written, a terminal the programs cannot draw on:
// input or output that is no terminal, a type terminfo does not know, or one
// without cursor addressing (TERM=dumb).
void CheckTerminalIsUsable(int inputFd, int outputFd, const char* type) {
  if (!::isatty(inputFd)) throw UnusableTerminal(NameOfFd(inputFd, "the input") + " is not a terminal");
  if (!::isatty(outputFd)) throw UnusableTerminal(NameOfFd(outputFd, "the output") + " is not a terminal");
  const std::string name = type ? type : "";
  int status = 0;
  if (name.empty() || setupterm(name.c_str(), outputFd, &status) != OK)
    throw UnusableTerminal("unknown terminal type (TERM=" + name + ")");
  const bool addressable = !Capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable) throw UnusableTerminal("the terminal cannot place the cursor (TERM=" + name + ")");
}

}  // namespace

TerminalSession::TerminalSession(const TerminalOptions& options)
    : inputFd_(options.inputFd), outputFd_(options.outputFd), bit7_(options.bit7) {
  CheckTerminalIsUsable(inputFd_, outputFd_,
                        options.terminalType.empty() ? std::getenv("TERM") : options.terminalType.c_str());
  EnsureUtf8Locale();
  ttyFd_ = ::isatty(outputFd_) ? outputFd_ : inputFd_;
  termios saved{};
  const bool haveModes = ::tcgetattr(ttyFd_, &saved) == 0;
  ArmTerminalRestore(ttyFd_, outputFd_, haveModes ? &saved : nullptr);

  if (inputFd_ == STDIN_FILENO && outputFd_ == STDOUT_FILENO) {
    in_ = stdin;
    out_ = stdout;
  } else {
    in_ = ::fdopen(::dup(inputFd_), "r");
    out_ = ::fdopen(::dup(outputFd_), "w");
    ownFiles_ = true;
  }
  // The window's own size wins over LINES and COLUMNS left in the environment.
  use_tioctl(TRUE);
  const char* type = options.terminalType.empty() ? nullptr : options.terminalType.c_str();
  screen_ = in_ && out_ ? newterm(type, out_, in_) : nullptr;
  if (!screen_) {
    if (ownFiles_) {
      if (in_) std::fclose(in_);
      if (out_) std::fclose(out_);
    }
    DisarmTerminalRestore();
    const char* term = type ? type : std::getenv("TERM");
    throw UnusableTerminal(std::string("cannot use the terminal (TERM=") + (term ? term : "") + ")");
  }
  set_term(screen_);
  SetTerminalActive(true);

  // Keys are decoded by the platform from the raw bytes; curses only draws.
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  idlok(stdscr, TRUE);  // lets curses scroll the terminal instead of redrawing rows
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  typeahead(-1);  // the platform reads the keyboard; curses need not look at it while drawing
  // Eight-bit input exactly as typed: no CR/LF translation, no stripping, no
  // flow control (Ctrl+S and Ctrl+Q are keys too).
  termios modes{};
  if (::tcgetattr(ttyFd_, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    modes.c_cflag |= CS8;
    ::tcsetattr(ttyFd_, TCSANOW, &modes);
    def_prog_mode();
  }
  if (has_colors() && start_color() == OK) {
    colourMode_ = ChooseColourMode(COLORS, COLOR_PAIRS, bit7_);
    for (const PairColours& p : PairsOfMode(colourMode_, bit7_))
      init_pair(static_cast<short>(p.pair), static_cast<short>(p.foreground), static_cast<short>(p.background));
  }
  computeRestoreEscapes();
}

TerminalSession::~TerminalSession() { end(); }

void TerminalSession::computeRestoreEscapes() {
  std::string escapes = WithoutPadding(Capability("sgr0")) + WithoutPadding(Capability("op"));
  if (const std::string csr = Capability("csr"); !csr.empty())
    escapes += WithoutPadding(tiparm(csr.c_str(), 0, LINES - 1));
  escapes += WithoutPadding(Capability("cnorm")) + WithoutPadding(Capability("rmcup"));
  SetRestoreEscapes(escapes);
}

std::vector<std::pair<std::string, std::string>> TerminalSession::terminfoKeys() const {
  struct Named {
    const char* capability;
    std::string key;
  };
  const Named names[] = {
      {"kf1", FunctionKey(1)},  {"kf2", FunctionKey(2)},  {"kf3", FunctionKey(3)},
      {"kf4", FunctionKey(4)},  {"kf5", FunctionKey(5)},  {"kf6", FunctionKey(6)},
      {"kf7", FunctionKey(7)},  {"kf8", FunctionKey(8)},  {"kf9", FunctionKey(9)},
      {"kf10", ExtendedKey(scan::F10)}, {"kf11", ExtendedKey(133)}, {"kf12", ExtendedKey(134)},
      {"khome", ExtendedKey(scan::Home)}, {"kend", ExtendedKey(scan::End)},
      {"kcuu1", ExtendedKey(scan::Up)},   {"kcud1", ExtendedKey(scan::Down)},
      {"kcub1", ExtendedKey(scan::Left)}, {"kcuf1", ExtendedKey(scan::Right)},
      {"kpp", ExtendedKey(scan::PgUp)},   {"knp", ExtendedKey(scan::PgDn)},
      {"kich1", ExtendedKey(scan::Ins)},  {"kdch1", ExtendedKey(scan::Del)},
      {"kcbt", ExtendedKey(scan::ShiftTab)}, {"kent", CharKey(13)},
      // xterm's names for Ctrl with the cursor keys (extended capabilities).
      {"kLFT5", ExtendedKey(scan::CtrlLeft)}, {"kRIT5", ExtendedKey(scan::CtrlRight)},
      {"kEND5", ExtendedKey(scan::CtrlEnd)},  {"kHOM5", ExtendedKey(scan::CtrlHome)},
  };
  std::vector<std::pair<std::string, std::string>> keys;
  for (const Named& n : names)
    if (std::string s = Capability(n.capability); !s.empty()) keys.emplace_back(std::move(s), n.key);
  return keys;
}

void TerminalSession::updateSize() {
  winsize ws{};
  if (::ioctl(ttyFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resizeterm(ws.ws_row, ws.ws_col);
  computeRestoreEscapes();  // the scrolling region to reset spans the new height
}

void TerminalSession::ringBell() { ::beep(); }

void TerminalSession::suspend() {
  SetTerminalActive(false);
  endwin();
}

void TerminalSession::resume() {
  reset_prog_mode();
  SetTerminalActive(true);
  clearok(curscr, TRUE);
  refresh();
}

void TerminalSession::end() {
  if (ended_) return;
  ended_ = true;
  SetTerminalActive(false);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  if (ownFiles_) {
    std::fclose(in_);
    std::fclose(out_);
  }
  DisarmTerminalRestore();
}

}  // namespace nvk
