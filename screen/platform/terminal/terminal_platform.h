#pragma once
// The platform on a real terminal: the cell screen drawn with curses, keys
// decoded from the terminal's bytes, the local clock, the bell for the
// speaker, printer ports from settings, files under the current directory.
// Constructing it puts the terminal into full-screen mode; destroying it (or
// exit(), a signal from outside, an uncaught exception) puts it back.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/platform/platform.h"
#include "screen/platform/terminal/bios_clock.h"
#include "screen/platform/terminal/lock_keys.h"
#include "screen/platform/terminal/printer_ports.h"
#include "screen/platform/terminal/screen_presenter.h"
#include "screen/platform/terminal/terminal_input.h"
#include "screen/platform/terminal/terminal_session.h"

namespace nvk {

// The setting that makes attribute bit 7 brighten the background instead of
// blinking: NVKIT_BRIGHT_BACKGROUND=1.
constexpr const char* BrightBackgroundSetting = "NVKIT_BRIGHT_BACKGROUND";
Bit7 Bit7FromEnvironment();
// How long the rest of an escape sequence may take, in milliseconds, as curses
// programs take it: ESCDELAY, a whole number 0 and up; DefaultEscapeDelay when
// unset or not such a number.
constexpr const char* EscapeDelaySetting = "ESCDELAY";
std::chrono::milliseconds EscapeDelayFromEnvironment();

class TerminalPlatform : public Platform {
 public:
  using Clock = std::chrono::steady_clock;
  // Output is shown at most this often while the program writes without waiting.
  static constexpr std::chrono::milliseconds FrameInterval{16};
  // How often a paused program looks whether the window is large enough again.
  static constexpr std::chrono::milliseconds PauseCheckInterval{50};
  // How often a key wait looks at the lock keys of a Linux console while the
  // program watches them: their changes come without a byte.
  static constexpr std::chrono::milliseconds ConsoleLockCheckInterval{200};

  // The terminal on standard input and output, bit 7 and the escape delay as
  // the environment sets them. Throws std::runtime_error when
  // the terminal cannot be used (an unknown TERM), std::logic_error when
  // another one is running in this process.
  TerminalPlatform();
  // Another terminal (a pseudo-terminal in tests and benchmarks).
  explicit TerminalPlatform(const TerminalOptions& options);
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;
  ~TerminalPlatform() override;

  DosFiles& files() override { return files_; }
  std::string readKey() override;
  bool keyWaiting() override;
  KeyCodes waitKey() override;
  uint8_t lockFlags() override;
  void setLockFlags(uint8_t flags) override { locks_.set(flags); }
  uint32_t ticks() override;
  std::string timeText() override;
  std::string dateText() override;
  void tone(int hertz, double ticks) override;
  void beep() override;
  uint8_t printerStatus(int port) override { return printers_.status(port); }
  void printerWrite(int port, const std::string& bytes) override { printers_.write(port, bytes); }
  void printerEndJob(int port) override { printers_.endJob(port); }
  void showFrame(int milliseconds) override;
  void leaveOnExit(std::vector<std::string> lines) override { leaveOnExit_ = std::move(lines); }
  [[noreturn]] void replaceProgram(const std::string& dosName) override;

 private:
  // An empty key read: the program waits for a key. Shows the screen and
  // sleeps until a key comes or what the program watched can have changed.
  void waitForKey();
  // When something the program has read since its last key read next changes:
  // the clock's second, the tick count, a console's lock keys.
  Clock::time_point nextWatchedChange() const;
  void takeInput(Clock::time_point now);
  std::string takeKey();
  // Waits until the deadline, drawing a resized window and taking in keys;
  // returns sooner when a key is there (AnyKey) or has come meanwhile (NewKey).
  enum class WaitEnd { Deadline, AnyKey, NewKey };
  void waitUntil(Clock::time_point deadline, WaitEnd end);
  void onScreenChanged();
  void presentIfDue(Clock::time_point now);
  void presentNow();
  // Takes a new window size from the terminal; true when there was one.
  bool applyResize();
  void serviceResize();
  // The orderly end: printers, terminal, the lines left on the normal screen.
  void finish();
  // A window smaller than the screen pauses the program at its platform call
  // until it is large enough: the notice shows, keys typed meanwhile are
  // dropped with the bell, and the clock ticks the program sees stand still.
  // Returns how long the pause lasted.
  Clock::duration pauseWhileTooSmall();
  // The time of day the tick count follows: the wall clock less the pauses.
  int64_t tickMsOfDay() const;

  TerminalSession session_;
  ScreenPresenter presenter_;
  TerminalInput input_;
  LockKeys locks_;
  PrinterPorts printers_;
  DosFiles files_;
  std::vector<std::string> leaveOnExit_;
  bool finished_ = false;

  uint64_t presentedVersion_ = ~uint64_t{0};
  bool dirty_ = true;
  Clock::time_point dirtySince_{};
  Clock::time_point lastInputCheck_{};

  // What the program has read since its last key read.
  struct Watched {
    bool seconds = false;  // the time or the date text
    bool ticks = false;
    bool locks = false;
  };
  Watched watched_;

  bool pausing_ = false;
  Clock::duration paused_{};

  bool keysPolledSinceTicks_ = false;
  bool ticksGiven_ = false;
  uint32_t lastTicks_ = 0;
};

}  // namespace nvk
