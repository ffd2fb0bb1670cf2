// How the terminal platform waits: a scan's key polls never sleep, an idle key
// wait wakes only for a key, a resize or the clock second it shows, a timed
// wait stands its whole time however long the program sat idle before, and
// the escape delay follows ESCDELAY.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "screen/keyboard_input.h"
#include "screen/platform/terminal/terminal_platform.h"
#include "screen/timing.h"
#include "screen/toolkit.h"
#include "tests/screen/platform/terminal/env_setting.h"
#include "tests/screen/platform/terminal/pty.h"

namespace nvk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How often the calling thread has gone to sleep so far (its voluntary
// context switches): every wait that blocks is one, every wake-up ends one.
long SleepsOfThisThread() {
  std::ifstream status("/proc/thread-self/status");
  const std::string field = "voluntary_ctxt_switches:";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
  ADD_FAILURE() << "no " << field << " in /proc/thread-self/status";
  return 0;
}

TEST(TerminalWaits, AScansKeyPollsNeverSleep) {
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  p.showFrame(0);
  // A search over index entries without records: nothing but a key poll
  // between two records, and nothing on the screen changes.
  const long before = SleepsOfThisThread();
  for (int record = 0; record < 2000; ++record) ASSERT_FALSE(p.keyWaiting());
  EXPECT_LE(SleepsOfThisThread() - before, 2) << "the scan slept between its records";
}

TEST(TerminalWaits, AnIdleKeyWaitWakesOnlyForAKeyOrTheClockSecondItShows) {
  struct Case {
    const char* where;
    // What the wait loop reads besides the keyboard; the time text it shows.
    std::string (*watch)(TerminalPlatform&);
    bool showsSeconds;
  };
  const Case cases[] = {
      {"main menu (the clock)", [](TerminalPlatform& p) { return p.timeText(); }, true},
      {"in a field (the lock keys)", [](TerminalPlatform& p) { return std::to_string(p.lockFlags()); }, false},
      {"search screen (keys only)", [](TerminalPlatform&) { return std::string(); }, false},
  };
  for (const Case& c : cases) {
    Pty pty(25, 80);
    TerminalPlatform p(pty.options());
    std::thread user([&] {
      std::this_thread::sleep_for(2300ms);
      pty.type("k");
    });
    const long before = SleepsOfThisThread();
    int turns = 0;
    std::set<std::string> secondsShown;
    std::string key;
    while (key.empty()) {
      secondsShown.insert(c.watch(p));
      key = p.readKey();
      ++turns;
    }
    const long sleeps = SleepsOfThisThread() - before;
    user.join();
    EXPECT_EQ(key, "k") << c.where;
    if (c.showsSeconds) {
      // 2.3 seconds hold two or three new seconds, and a turn for the key.
      EXPECT_GE(turns, 3) << c.where << ": the clock must go on";
      EXPECT_LE(turns, 4) << c.where;
      EXPECT_EQ(static_cast<int>(secondsShown.size()), turns) << c.where << ": every wake-up shows a new second";
    } else {
      EXPECT_EQ(turns, 1) << c.where << ": woken only by the key";
    }
    EXPECT_LE(sleeps, turns + 2) << c.where;
  }
}

TEST(TerminalWaits, AResizeEndsAnIdleKeyWaitAtOnce) {
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  p.screen().putText(12, 30, "the screen is back", 0x1E);
  p.showFrame(0);
  ASSERT_TRUE(pty.waitForOutput("the screen is back"));
  bool noticeShown = false, screenBack = false;
  std::thread user([&] {
    std::this_thread::sleep_for(200ms);  // into the wait
    const size_t shrunkAt = pty.output().size();
    // Whichever thread takes the signal, the waiting one hears of it.
    ResizeWindow(pty, 20, 60);
    noticeShown = pty.waitForOutput("It is 60x20 now.", shrunkAt);
    const size_t grownAt = pty.output().size();
    ResizeWindow(pty, 25, 80);
    screenBack = pty.waitForOutput("the screen is back", grownAt);
    pty.type("x");
  });
  const std::string key = p.readKey();  // nothing watched: only a key or a resize ends the wait
  user.join();
  EXPECT_TRUE(noticeShown) << "the small window's notice while the program waits for a key";
  EXPECT_TRUE(screenBack) << "and the screen again once the window is large enough";
  EXPECT_EQ(key, "x");
}

TEST(TerminalWaits, AOneSecondWaitStandsItsTimeHoweverLongTheProgramSatIdleBefore) {
  Pty pty(25, 80);
  TerminalPlatform p(pty.options());
  Toolkit tk(p);
  WaitSeconds(tk, 1);  // a notice's wait, then the prompt again
  for (const auto gap : {200ms, 500ms, 800ms, 950ms, 1500ms}) {
    const Clock::time_point previousEnd = Clock::now();
    std::thread user([&] {
      std::this_thread::sleep_until(previousEnd + gap);
      pty.type("9");
    });
    WaitKeyCode(tk);  // the user types the next try
    user.join();
    const Clock::time_point start = Clock::now();
    WaitSeconds(tk, 1);  // the same notice again
    const auto stood = Clock::now() - start;
    // 18 ticks of 54.9 ms, counted from the tick in which the wait began.
    EXPECT_GE(stood, 900ms) << "a gap of " << gap.count() << " ms: stood "
                            << std::chrono::duration_cast<std::chrono::milliseconds>(stood).count() << " ms";
  }
}

// A setting's value; nullptr: unset.
std::optional<std::string> SettingOf(const char* value) {
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(TerminalWaits, EscapeDelayComesFromEscdelayAsInCurses) {
  struct Case {
    const char* setting;  // nullptr: unset
    long milliseconds;
  };
  const Case cases[] = {
      {nullptr, 25}, {"100", 100}, {"0", 0}, {"1000", 1000}, {"", 25},
      {"abc", 25},   {"-5", 25},   {" 50", 25}, {"50ms", 25}, {"+50", 25},
  };
  for (const Case& c : cases) {
    const EnvSetting escdelay(EscapeDelaySetting, SettingOf(c.setting));
    EXPECT_EQ(EscapeDelayFromEnvironment().count(), c.milliseconds) << (c.setting ? c.setting : "unset");
  }
}

TEST(TerminalWaits, AnArrowKeyOverASlowLinkIsAnArrowWithALongerEscdelay) {
  constexpr int EscReadAlone = 1;
  struct Case {
    const char* escdelay;  // nullptr: unset
    int key;               // the scan code the program reads; EscReadAlone for Esc
  };
  for (const Case& c : {Case{"100", 72}, Case{nullptr, EscReadAlone}}) {
    Pty pty(25, 80);
    const int status = InChild(
        pty,
        [&] {
          const EnvSetting escdelay(EscapeDelaySetting, SettingOf(c.escdelay));
          TerminalPlatform p;  // the programs' own terminal: standard input and output
          ::_exit(p.waitKey().scan);
        },
        [&](pid_t) {
          ASSERT_TRUE(pty.waitForOutput("\x1b[?1049h"));
          // Up as a slow ssh link delivers it: ESC [ A, 60 ms apart.
          for (const char* part : {"\x1b", "[", "A"}) {
            pty.type(part);
            std::this_thread::sleep_for(60ms);
          }
        });
    ASSERT_TRUE(WIFEXITED(status)) << (c.escdelay ? c.escdelay : "unset");
    EXPECT_EQ(WEXITSTATUS(status), c.key) << "ESCDELAY " << (c.escdelay ? c.escdelay : "unset");
  }
}

}  // namespace
}  // namespace nvk
