/*
 * Runs the terminal platform on a pseudo-terminal and judges it from outside: by the bytes it
 * writes, the modes it leaves on the slave side and the keys it returns for typed bytes. Output
 * arrives with a delay, so a test waits for a text before it inspects the rest. Where an older
 * copy of that text could match, it notes the output's size first and searches from there. Cases
 * in which the process ends or is replaced run in a child, whose exit status is checked as well.
 */
#include "screen/platform/terminal/terminal_platform.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "screen/platform/runtime_error.h"
#include "screen/platform/terminal/run_in_terminal.h"
#include "screen/platform/terminal/screen_presenter.h"
#include "tests/screen/platform/terminal/pty.h"
#include "tests/support/scratch_dir.h"

namespace nvk {
namespace {

using namespace std::chrono_literals;

constexpr const char* EnterAltScreen = "\x1b[?1049h";
constexpr const char* LeaveAltScreen = "\x1b[?1049l";

termios ModesOf(int fd) {
  termios t{};
  ::tcgetattr(fd, &t);
  return t;
}

// With ISIG off, Ctrl+C arrives as byte 3 instead of raising a signal; with ICRNL off, Enter stays
// CR (13) instead of turning into a line feed. Output flags are not looked at.
bool IsRaw(const termios& t) { return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (t.c_iflag & ICRNL) == 0; }

// Reads keys until one comes (the platform's own polling, bounded).
std::string NextKey(TerminalPlatform& p) {
  // The limit counts calls, not time: each empty result uses one up, and an empty string after
  // 2000 of them tells the caller that no key came.
  for (int i = 0; i < 2000; ++i)
    if (std::string k = p.readKey(); !k.empty()) return k;
  return {};
}

// The printable text, without escape sequences and control codes.
std::string PrintedText(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\x1b') {
      // The cast matters for UTF-8: where char is signed, bytes from 0x80 up are negative and
      // would be dropped as control codes.
      if (static_cast<unsigned char>(s[i]) >= 32) out += s[i];
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '[') {
      // Skips to the final byte of the sequence, which lies between 0x40 and 0x7e; the loop's own
      // step then passes it. In ESC [ 4 4 m A the index stops on m and A is the next character
      // kept.
      i += 2;
      while (i < s.size() && !(s[i] >= 0x40 && s[i] <= 0x7e)) ++i;
    } else {
      // An escape that does not open with a bracket is taken to be two bytes long.
      ++i;
    }
  }
  return out;
}

TEST(TerminalPlatform, DrawsCodePage437AsUtf8InPcColours) {
  Pty pty(30, 100);
  TerminalPlatform p(pty.options());
  // 0x1F is foreground 15 on background 1. The colour escapes looked for below follow from that:
  // 90 + 7 for bright white, 40 + 4 for blue.
  p.screen().putText(1, 1, "\xC9\xCD\xBB\xB0\xDB\xDC\x10\x18", 0x1F);
  p.showFrame(0);
  ASSERT_TRUE(pty.waitForOutput("╔═╗░█▄►↑")) << "the glyphs themselves, in UTF-8";
  const std::string out = pty.output();
  EXPECT_EQ(out.find("\x1b(0"), std::string::npos) << "never the alternate character set";
  EXPECT_NE(out.find("\x1b[97m"), std::string::npos) << "bright white foreground";
  EXPECT_NE(out.find("\x1b[44m"), std::string::npos) << "PC blue (1) is ANSI blue (4)";
}

TEST(TerminalPlatform, BitSevenBlinksOrBrightensTheBackgroundAsSet) {
  struct Case {
    Bit7 bit7;
    bool blinks;
    const char* background;  // the escape of the background drawn for attribute 9F hex
  };
  // In 0x9F the background is 1 and bit 7 is set. Blink leaves the background at 40 + 4 = 44;
  // BrightBackground moves it to the bright range, 100 + 4 = 104.
  for (const Case& c : {Case{Bit7::Blink, true, "\x1b[44m"}, Case{Bit7::BrightBackground, false, "\x1b[104m"}}) {
    Pty pty(25, 80);
    TerminalOptions options = pty.options();
    options.bit7 = c.bit7;
    TerminalPlatform p(options);
    p.screen().putText(1, 1, "bit seven", 0x9F);
    p.showFrame(0);
    ASSERT_TRUE(pty.waitForOutput("bit seven"));
    const std::string out = pty.output();
    EXPECT_NE(out.find(c.background), std::string::npos) << c.blinks;
    EXPECT_EQ(out.find(";5m") != std::string::npos, c.blinks) << "xterm's blink attribute";
  }
}

TEST(TerminalPlatform, KeysArriveAsPcKeyTextsInRawMode) {
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  EXPECT_TRUE(IsRaw(ModesOf(pty.slave())));
  struct Case {
    const char* what;
    std::string typed;
    std::string key;
  };
  // A lone Esc is also the start of the F1 and Home sequences, so it is known only by nothing
  // following it. Each case is typed after the previous key has been read, which keeps the bytes
  // of two cases apart. The two UTF-8 bytes of e acute come back as one code page 437 character,
  // 130.
  const Case cases[] = {
      {"F1", "\x1bOP", FunctionKey(1)},
      {"Home as tmux sends it", "\x1b[1~", ExtendedKey(scan::Home)},
      {"Ctrl+C is a key, not a signal", "\x03", CharKey(3)},
      {"Enter is CR", "\r", CharKey(13)},
      {"Backspace as DEL", "\x7f", CharKey(8)},
      {"e acute", "\xc3\xa9", CharKey(130)},
      {"Esc alone", "\x1b", CharKey(27)},
  };
  for (const Case& c : cases) {
    pty.type(c.typed);
    EXPECT_EQ(NextKey(p), c.key) << c.what;
  }
  pty.type("\x1b[1;5D");
  // waitKey gives the key as numbers where readKey gives its text: an extended key has character
  // code 0 and its scan code.
  EXPECT_EQ(p.waitKey(), (KeyCodes{0, scan::CtrlLeft}));
  pty.type("\x1b[2~");
  EXPECT_EQ(NextKey(p), ExtendedKey(scan::Ins));
  // Masked so that the state of the other lock keys does not matter.
  EXPECT_EQ(p.lockFlags() & lockbit::Insert, lockbit::Insert) << "Ins toggles the Insert state";
}

TEST(TerminalPlatform, EndRestoresTheTerminalAndLeavesLinesReadable) {
  Pty pty(25, 80);
  // Taken before the platform exists, since its constructor switches the terminal to raw mode.
  const termios before = ModesOf(pty.slave());
  {
    TerminalPlatform p(pty.options());
    p.screen().putText(1, 1, "inside", 0x07);
    p.showFrame(0);
    // The lines are handed over in full-screen mode but appear only when the destructor has left
    // it. They are code page 437 text, so the two CD bytes come out as a double line.
    p.leaveOnExit({"Goodbye \xCD\xCD", "second line"});
  }
  const termios after = ModesOf(pty.slave());
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  // The user's own modes are back, so the terminal turns each line feed into CR LF.
  ASSERT_TRUE(pty.waitForOutput("second line\r\n"));
  const std::string out = pty.output();
  const size_t left = out.rfind(LeaveAltScreen);
  ASSERT_NE(left, std::string::npos);
  EXPECT_NE(out.find("Goodbye ══\r\nsecond line\r\n", left), std::string::npos) << "after leaving the alternate screen";
}

TEST(TerminalPlatform, EndWithoutLinesPrintsNothing) {
  Pty pty(25, 80);
  { TerminalPlatform p(pty.options()); }
  ASSERT_TRUE(pty.waitForOutput(LeaveAltScreen));
  // There is no text to wait for when nothing is expected, so stray output gets a moment to
  // arrive.
  std::this_thread::sleep_for(50ms);
  const std::string out = pty.output();
  EXPECT_EQ(PrintedText(out.substr(out.rfind(LeaveAltScreen))), "");
}

TEST(TerminalPlatform, ATooSmallWindowPausesTheProgramAtItsNextCall) {
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  p.screen().putText(12, 30, "the screen is back", 0x1E);
  p.showFrame(0);
  ASSERT_TRUE(pty.waitForOutput("the screen is back"));
  const uint32_t ticksBefore = p.ticks();

  // The user makes the window 60x20, types 3 and Down blind, and after a
  // while makes it 80x25 again.
  const size_t shrunkAt = pty.output().size();
  ResizeWindow(pty, 20, 60);
  size_t grownAt = 0;
  // The main thread is held inside readKey during the pause, so the window and the keys have to be
  // worked from a second thread. grownAt needs no lock: it is read only after the join.
  std::thread user([&] {
    if (!pty.waitForOutput("It is 60x20 now.", shrunkAt)) return;
    pty.type("3");
    pty.type("\x1b[B");
    // Longer than the 18 ticks the clock would hand out one by one to catch up.
    std::this_thread::sleep_for(1100ms);
    grownAt = pty.output().size();
    ResizeWindow(pty, 25, 80);
  });
  const auto start = std::chrono::steady_clock::now();
  const std::string key = p.readKey();  // the program's next call waits here
  const auto paused = std::chrono::steady_clock::now() - start;
  user.join();
  ASSERT_NE(grownAt, 0u) << "the notice never showed";

  EXPECT_GE(paused, 1100ms);
  EXPECT_EQ(key, "") << "a key typed while paused is not the program's";
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(p.keyWaiting()) << "nor later";
  const std::string out = pty.output();
  const size_t notice = out.find("Please make this window at least 80x25.", shrunkAt);
  ASSERT_NE(notice, std::string::npos);
  // The typed bytes number four, but Down is a single key of three bytes, so two bells are right.
  EXPECT_EQ(std::count(out.begin() + static_cast<long>(notice), out.begin() + static_cast<long>(grownAt), '\a'), 2)
      << "one bell for each key dropped";
  // At about 55 ms a tick, the pause of 1100 ms would have added some 20 ticks had the clock run
  // on.
  EXPECT_LE(p.ticks() - ticksBefore, 3u) << "the clock stood still while the program was paused";
  EXPECT_TRUE(pty.waitForOutput("the screen is back", grownAt)) << "drawn again once the window is large enough";
  pty.type("x");
  EXPECT_EQ(NextKey(p), "x") << "keys count again";
}

TEST(TerminalPlatform, AWaitDoesNotCountDownWhilePaused) {
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  std::thread user([&] {
    std::this_thread::sleep_for(100ms);  // into the wait
    const size_t shrunkAt = pty.output().size();
    ResizeWindow(pty, 20, 70);
    if (!pty.waitForOutput("It is 70x20 now.", shrunkAt)) return;
    std::this_thread::sleep_for(400ms);
    ResizeWindow(pty, 25, 80);
  });
  const auto start = std::chrono::steady_clock::now();
  // This wait is the one under test. If the pause counted towards its 300 ms, it could return as
  // soon as the window had grown, near 500 ms.
  p.showFrame(300);
  const auto took = std::chrono::steady_clock::now() - start;
  user.join();
  EXPECT_GE(took, 700ms) << "100 ms, the pause of 400 ms and more, then the other 200 ms";
}

TEST(TerminalPlatform, RefusesATerminalItCannotDrawOnBeforeWritingAnything) {
  struct Case {
    const char* what;
    bool inputIsTerminal, outputIsTerminal;
    const char* type;
    const char* reason;
  };
  const Case cases[] = {
      {"input from /dev/null", false, true, "xterm-256color", "the input is not a terminal"},
      {"output into a file", true, false, "xterm-256color", "the output is not a terminal"},
      {"no cursor addressing", true, true, "dumb", "the terminal cannot place the cursor (TERM=dumb)"},
      {"unknown type", true, true, "no-such-terminal", "unknown terminal type (TERM=no-such-terminal)"},
  };
  for (const Case& c : cases) {
    Pty pty(25, 80);
    // Opened for reading and writing because it stands in for the input in one case and for the
    // output file in another.
    const int devNull = ::open("/dev/null", O_RDWR);
    ASSERT_GE(devNull, 0);
    const TerminalOptions options{c.inputIsTerminal ? pty.slave() : devNull, c.outputIsTerminal ? pty.slave() : devNull,
                                  c.type};
    try {
      TerminalPlatform p(options);
      // Records the failure without leaving the test, so the descriptor is still closed and the
      // checks after it still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const UnusableTerminal& e) {
      EXPECT_EQ(std::string(e.what()), c.reason) << c.what;
    }
    ::close(devNull);
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pty.output(), "") << c.what << ": nothing written";
    // Refused without leaving anything armed: a usable terminal starts afterwards.
    EXPECT_NO_THROW(TerminalPlatform{pty.options()}) << c.what;
  }
}

// Runs RunInTerminal in a child whose standard input is the file given (or the
// pty), output the pty and standard error a pipe; returns the exit status and
// what was written on standard error.
std::pair<int, std::string> RunInTerminalChild(Pty& pty, const char* input, const char* term) {
  int errPipe[2];
  if (::pipe(errPipe) != 0) return {-1, ""};
  const pid_t child = ::fork();
  // The child leaves through _exit, so it does not run on into the parent's tests or run exit
  // handlers copied from it.
  if (child == 0) {
    const int in = input ? ::open(input, O_RDONLY) : pty.slave();
    ::dup2(in, 0);
    ::dup2(pty.slave(), 1);
    ::dup2(errPipe[1], 2);
    ::setenv("TERM", term, 1);
    ::_exit(RunInTerminal([](Platform&) { return 0; }));
  }
  ::close(errPipe[1]);
  std::string err;
  char buffer[256];
  // read reports the end only when no write end is open, which is why the parent closes its own
  // first. Emptying the pipe before waitpid also matters: a child blocked on a full pipe would
  // never exit.
  for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, static_cast<size_t>(n));
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives -1, the same status as a pipe that could not be made.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(RunInTerminal, NoUsableTerminalEndsWithStatusTwoAndOneLine) {
  struct Case {
    const char* what;
    const char* input;
    const char* term;
    const char* line;
  };
  const Case cases[] = {
      {"stdin from /dev/null", "/dev/null", "xterm-256color", "standard input is not a terminal"},
      {"TERM=dumb", nullptr, "dumb", "the terminal cannot place the cursor (TERM=dumb)"},
  };
  for (const Case& c : cases) {
    Pty pty(25, 80);
    const auto [status, err] = RunInTerminalChild(pty, c.input, c.term);
    EXPECT_EQ(status, UnusableTerminalStatus) << c.what;
    // What stands before the colon is left open; the match runs from the colon to the line feed,
    // and the count below rules out a second line.
    EXPECT_NE(err.find(std::string(": ") + c.line + "\n"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(pty.output(), "") << c.what << ": nothing on the terminal";
  }
  Pty usable(25, 80);
  EXPECT_EQ(RunInTerminalChild(usable, nullptr, "xterm-256color"), std::make_pair(0, std::string()))
      << "a usable terminal runs the program";
}

// Runs a test inside a scratch directory, where replaceProgram finds the programs written there by
// name. The current directory belongs to the whole process, so TearDown puts it back before dir is
// destroyed; child processes inherit it.
class InScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  void writeProgram(const std::string& name, const std::string& text) {
    // The stream is a temporary and closes at the end of this statement. The file must not be open
    // for writing when it is run, or exec refuses it.
    std::ofstream(dir.path() / name) << text;
    std::filesystem::permissions(dir.path() / name, std::filesystem::perms::owner_all);
  }
  ScratchDir dir;

 private:
  std::filesystem::path previous_;
};

TEST_F(InScratchDir, ReplacingByAProgramThatCannotStartThrows53AndKeepsTheScreen) {
  writeProgram("broken", "not a program\n");  // runnable by its mode, refused by exec
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  // One name has no file and the other has a file that cannot run. Both must end in the same error
  // with full-screen mode intact, so the platform has to be usable again after a late failure too.
  for (const char* name : {"NOSUCH.EXE", "BROKEN.EXE"}) {
    try {
      p.replaceProgram(name);
      FAIL() << name << " returned";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), err::FileNotFound) << name;
    }
    EXPECT_TRUE(IsRaw(ModesOf(pty.slave()))) << "still in full-screen mode after " << name;
  }
  // Marks the output so far, so that only drawing done after the failed replacements counts.
  const size_t mark = pty.output().size();
  p.screen().putText(5, 5, "still drawing", 0x07);
  p.showFrame(0);
  EXPECT_TRUE(pty.waitForOutput("still drawing", mark));
}

TEST_F(InScratchDir, ReplacingTheProgramRestoresTheTerminalAndPassesNoArguments) {
  // The script reports its argument count, its name and three terminal modes. The pattern keeps a
  // leading minus, so a mode still switched off would print as -icanon and break the expected
  // text. REPLACED comes last: once it is seen, the rest has arrived.
  writeProgram("nvfl",
               "#!/bin/sh\n"
               "echo \"ARGS=$# NAME=$(basename \"$0\")\"\n"
               "stty -a | tr ' ;' '\\n\\n' | grep -E '^-?(icanon|echo|isig)$' | tr '\\n' ' '\n"
               "echo REPLACED\n");
  Pty pty(25, 80);
  // A successful replacement does not return, so the status collected here is that of the script.
  const int status = InChild(pty, [] {
    TerminalPlatform p;
    p.screen().putText(1, 1, "before", 0x07);
    p.replaceProgram("NVFL.EXE");
  });
  ASSERT_TRUE(pty.waitForOutput("REPLACED"));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string out = pty.output();
  const size_t left = out.rfind(LeaveAltScreen);
  const size_t ran = out.find("ARGS=");
  ASSERT_NE(left, std::string::npos);
  ASSERT_NE(ran, std::string::npos);
  EXPECT_LT(left, ran) << "the terminal was restored before the program started";
  EXPECT_NE(out.find("ARGS=0 NAME=nvfl", ran), std::string::npos) << "found without .EXE, run with no arguments";
  EXPECT_NE(out.find("isig icanon echo", ran), std::string::npos) << "in the user's own modes";
}

TEST(TerminalPlatformEnds, ASignalFromOutsideRestoresTheTerminal) {
  // With ISIG off, a typed Ctrl+C no longer raises SIGINT, but one sent by another process still
  // arrives, so it is tested with the others.
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    Pty pty(25, 80);
    const termios before = ModesOf(pty.slave());
    const int status = InChild(
        pty,
        [] {
          TerminalPlatform p;
          for (;;) p.readKey();
        },
        [&](pid_t child) {
          // Holds the signal back until full-screen mode has been entered; sent earlier, it would
          // find nothing to restore.
          ASSERT_TRUE(pty.waitForOutput(EnterAltScreen));
          ::kill(child, sig);
        });
    // The child must die by the signal itself. Restoring the terminal and then calling exit would
    // hide the cause from its parent and fail here.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "ends by the signal " << sig;
    const termios after = ModesOf(pty.slave());
    EXPECT_EQ(after.c_lflag, before.c_lflag) << sig;
    EXPECT_EQ(after.c_iflag, before.c_iflag) << sig;
    EXPECT_TRUE(pty.waitForOutput(LeaveAltScreen, pty.output().find(EnterAltScreen))) << sig;
  }
}

TEST(TerminalPlatformEnds, AnUncaughtExceptionRestoresTheTerminal) {
  Pty pty(25, 80);
  const termios before = ModesOf(pty.slave());
  const int status = InChild(pty, []() noexcept {
    // Nothing catches it: an exception leaving a noexcept function ends the
    // program through std::terminate, as one leaving main does.
    TerminalPlatform p;
    p.showFrame(0);
    // Called through a volatile pointer, so the compiler cannot see that the call throws. When an
    // exception meets noexcept, the implementation decides whether the stack is unwound, so the
    // destructor of the platform cannot be relied on to restore the terminal.
    void (*volatile fail)() = [] { throw std::runtime_error("unexpected"); };
    fail();
  });
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
  EXPECT_EQ(ModesOf(pty.slave()).c_lflag, before.c_lflag);
  ASSERT_TRUE(pty.waitForOutput(EnterAltScreen));
  EXPECT_TRUE(pty.waitForOutput(LeaveAltScreen, pty.output().find(EnterAltScreen)));
}

TEST(TerminalPlatformEnds, ExitFromAnywhereEndsInOrderWithTheLinesLeft) {
  Pty pty(25, 80);
  const termios before = ModesOf(pty.slave());
  const int status = InChild(pty, [] {
    TerminalPlatform p;
    p.leaveOnExit({"Run-time error 61"});
    // std::exit does not destroy local objects, so the destructor of p does not run here. The
    // terminal and the lines must be dealt with during exit, and status 3 must survive that.
    std::exit(3);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
  EXPECT_EQ(ModesOf(pty.slave()).c_lflag, before.c_lflag);
  ASSERT_TRUE(pty.waitForOutput("Run-time error 61\r\n"));
  const std::string out = pty.output();
  EXPECT_LT(out.rfind(LeaveAltScreen), out.find("Run-time error 61"));
}

}  // namespace
}  // namespace nvk
