#include "screen/platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "screen/platform/cp437.h"
#include "screen/platform/runtime_error.h"
#include "screen/platform/terminal/terminal_restore.h"

namespace nvk {

namespace {

// How often a busy program's key polls look at the terminal for new bytes.
constexpr std::chrono::milliseconds InputCheckInterval{1};

// How long from msOfDay (a tick count's time of day) until the count reaches
// tick: none when it has, and never more than one tick.
std::chrono::milliseconds UntilTick(uint32_t tick, int64_t msOfDay) {
  return std::chrono::milliseconds(std::clamp<int64_t>(MillisecondOfTick(tick) - msOfDay, 0, MillisecondOfTick(1)));
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

Bit7 Bit7FromEnvironment() {
  const char* setting = std::getenv(BrightBackgroundSetting);
  return setting != nullptr && std::string_view(setting) == "1" ? Bit7::BrightBackground : Bit7::Blink;
}

std::chrono::milliseconds EscapeDelayFromEnvironment() {
  // As curses reads it: digits only, so no sign, blank or unit is guessed at.
  constexpr size_t LongestDigits = 6;
  const char* setting = std::getenv(EscapeDelaySetting);
  const std::string_view text = setting != nullptr ? setting : "";
  if (text.empty() || text.size() > LongestDigits ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return DefaultEscapeDelay;
  return std::chrono::milliseconds(std::stol(std::string(text)));
}

namespace {
TerminalOptions StandardTerminal() {
  TerminalOptions options;
  options.bit7 = Bit7FromEnvironment();
  options.escapeDelay = EscapeDelayFromEnvironment();
  return options;
}

// Nothing watched: a key wait looks again after this long all the same.
constexpr std::chrono::hours LongestKeyWait{1};
}  // namespace

TerminalPlatform::TerminalPlatform() : TerminalPlatform(StandardTerminal()) {}

TerminalPlatform::TerminalPlatform(const TerminalOptions& options)
    : session_(options),
      presenter_(session_.colourMode(), session_.bit7()),
      input_(session_.inputFd(), ResizeWakeFd(), options.escapeDelay),
      locks_(session_.ttyFd()),
      printers_(session_.inputFd()) {
  for (auto& [bytes, key] : session_.terminfoKeys()) input_.decoder().addSequence(bytes, key);
  files_.mapDrivesFromEnvironment();
  SetExitHook([](void* self) { static_cast<TerminalPlatform*>(self)->finish(); }, this);
  screen().setChangeListener([this] { onScreenChanged(); });
  presentNow();
}

TerminalPlatform::~TerminalPlatform() { finish(); }

void TerminalPlatform::finish() {
  if (finished_) return;
  finished_ = true;
  screen().setChangeListener({});
  SetExitHook(nullptr, nullptr);
  printers_.endAllJobs();
  session_.end();
  // On the normal screen, where they stay readable after the program.
  std::string text;
  for (const std::string& line : leaveOnExit_) text += Cp437ToUtf8(line) + "\n";
  WriteAll(session_.outputFd(), text);
}

TerminalPlatform::Clock::duration TerminalPlatform::pauseWhileTooSmall() {
  if (finished_ || pausing_) return {};
  if (ResizeRequested()) presentNow();
  if (!ScreenPresenter::WindowTooSmall()) return {};
  pausing_ = true;
  const Clock::time_point start = Clock::now();
  // Keys typed before the window became too small stay for the program.
  const size_t keysBefore = input_.keyCount();
  while (ScreenPresenter::WindowTooSmall()) {
    input_.waitOnce(Clock::now() + PauseCheckInterval);
    for (size_t n = input_.dropKeysAfter(keysBefore); n > 0; --n) session_.ringBell();
    if (ResizeRequested()) presentNow();  // the notice with the new size, or the screen again
  }
  pausing_ = false;
  const Clock::duration paused = Clock::now() - start;
  paused_ += paused;
  lastInputCheck_ = Clock::now();
  return paused;
}

int64_t TerminalPlatform::tickMsOfDay() const {
  return WallClock::now().msOfDay - std::chrono::duration_cast<std::chrono::milliseconds>(paused_).count();
}

// Keyboard

std::string TerminalPlatform::takeKey() {
  std::string key = input_.takeKey();
  // The PC's keyboard service toggles the Insert state at every Ins key.
  if (key == ExtendedKey(scan::Ins)) locks_.toggleInsert();
  return key;
}

void TerminalPlatform::takeInput(Clock::time_point now) {
  serviceResize();
  // A busy program polls far more often than anyone types; looking at the
  // terminal once a millisecond is soon enough and saves a system call per poll.
  if (now - lastInputCheck_ < InputCheckInterval && !input_.decoder().waitingForMore()) return;
  lastInputCheck_ = now;
  input_.poll();
}

std::string TerminalPlatform::readKey() {
  pauseWhileTooSmall();
  keysPolledSinceTicks_ = true;
  takeInput(Clock::now());
  if (!input_.hasKey()) waitForKey();
  watched_ = {};
  if (!input_.hasKey()) return {};
  presentIfDue(Clock::now());
  return takeKey();
}

bool TerminalPlatform::keyWaiting() {
  // A scan polls here once a record: it never sleeps, and reads the clock once.
  pauseWhileTooSmall();
  keysPolledSinceTicks_ = true;
  const Clock::time_point now = Clock::now();
  takeInput(now);
  presentIfDue(now);
  return input_.hasKey();
}

KeyCodes TerminalPlatform::waitKey() {
  pauseWhileTooSmall();
  presentNow();
  while (!input_.hasKey()) waitUntil(Clock::now() + LongestKeyWait, WaitEnd::AnyKey);
  watched_ = {};
  return CodesOfKeyText(takeKey());
}

void TerminalPlatform::waitForKey() {
  presentNow();
  waitUntil(nextWatchedChange(), WaitEnd::AnyKey);
  lastInputCheck_ = Clock::now();
}

TerminalPlatform::Clock::time_point TerminalPlatform::nextWatchedChange() const {
  const Clock::time_point now = Clock::now();
  Clock::time_point next = now + LongestKeyWait;
  if (watched_.seconds) {
    // Just past the next second of the wall clock, where the time text changes.
    const int64_t intoSecond = WallClock::now().msOfDay % 1000;
    next = std::min(next, now + std::chrono::milliseconds(1000 - intoSecond + 1));
  }
  if (watched_.ticks) {
    const int64_t ms = tickMsOfDay();
    next = std::min(next, now + UntilTick(TicksAtMillisecond(ms) + 1, ms));
  }
  if (watched_.locks && locks_.onConsole()) next = std::min(next, now + ConsoleLockCheckInterval);
  return next;
}

void TerminalPlatform::waitUntil(Clock::time_point deadline, WaitEnd end) {
  const size_t keysBefore = input_.keyCount();
  for (;;) {
    serviceResize();
    deadline += pauseWhileTooSmall();  // a wait does not count down while paused
    if (end == WaitEnd::AnyKey && input_.hasKey()) return;
    if (end == WaitEnd::NewKey && input_.keyCount() > keysBefore) return;
    if (Clock::now() >= deadline) return;
    input_.waitOnce(deadline);
  }
}

// Clock

uint32_t TerminalPlatform::ticks() {
  pauseWhileTooSmall();
  takeInput(Clock::now());
  watched_.ticks = true;
  // The count as it is now: a wait that starts after the program sat idle
  // counts from here, and its readers count the ticks between readings
  // rather than wait for one exact value.
  uint32_t t = TicksAtMillisecond(tickMsOfDay());
  // A loop that reads keys as well is not waiting while keys are there.
  const bool keysToRead = keysPolledSinceTicks_ && input_.hasKey();
  keysPolledSinceTicks_ = false;
  if (ticksGiven_ && t == lastTicks_ && !keysToRead) {
    // Polled again within the same tick: the program waits on the clock, so
    // show the screen and sleep until the next tick, or until a key comes.
    presentNow();
    const auto wait = UntilTick(t + 1, tickMsOfDay());
    waitUntil(Clock::now() + wait, WaitEnd::NewKey);
    t = TicksAtMillisecond(tickMsOfDay());
  } else {
    presentIfDue(Clock::now());
  }
  ticksGiven_ = true;
  lastTicks_ = t;
  return t;
}

std::string TerminalPlatform::timeText() {
  pauseWhileTooSmall();
  watched_.seconds = true;
  return TimeText(WallClock::now().local);
}

std::string TerminalPlatform::dateText() {
  pauseWhileTooSmall();
  watched_.seconds = true;
  return DateText(WallClock::now().local);
}

uint8_t TerminalPlatform::lockFlags() {
  pauseWhileTooSmall();
  watched_.locks = true;
  return locks_.flags();
}

// Speaker

void TerminalPlatform::tone(int /*hertz*/, double ticks) {
  pauseWhileTooSmall();
  // The terminal has only its bell, which cannot be made short; clicks of
  // less than a tick stay silent rather than ring it.
  if (ticks >= 1) session_.ringBell();
}

void TerminalPlatform::beep() {
  pauseWhileTooSmall();
  session_.ringBell();
}

// Screen

void TerminalPlatform::showFrame(int milliseconds) {
  pauseWhileTooSmall();
  presentNow();
  if (milliseconds > 0) waitUntil(Clock::now() + std::chrono::milliseconds(milliseconds), WaitEnd::Deadline);
}

void TerminalPlatform::onScreenChanged() {
  if (finished_) return;
  const Clock::time_point now = Clock::now();
  if (!dirty_) {
    dirty_ = true;
    dirtySince_ = now;
  } else if (now - dirtySince_ >= FrameInterval) {
    presentNow();
  }
}

void TerminalPlatform::presentIfDue(Clock::time_point now) {
  if (dirty_ && now - dirtySince_ >= FrameInterval) presentNow();
}

void TerminalPlatform::presentNow() {
  if (finished_) return;
  dirty_ = false;
  const bool resized = applyResize();
  if (!resized && screen().version() == presentedVersion_) return;
  presenter_.present(screen());
  presentedVersion_ = screen().version();
}

bool TerminalPlatform::applyResize() {
  if (!TakeResizeRequest()) return false;
  session_.updateSize();
  presenter_.invalidate();
  return true;
}

void TerminalPlatform::serviceResize() {
  // Only a resized window is drawn here; other output keeps its pace.
  if (!finished_ && ResizeRequested()) presentNow();
}

// Programs

void TerminalPlatform::replaceProgram(const std::string& dosName) {
  const auto program = files_.findProgram(dosName);
  if (!program) throw RuntimeError(err::FileNotFound, dosName);
  std::string path = program->string();
  printers_.endAllJobs();
  session_.suspend();
  ResetSignalsForExec();
  char* argv[] = {path.data(), nullptr};
  ::execv(path.c_str(), argv);
  // Still here: the program could not be started. Back to full screen.
  UndoResetSignalsForExec();
  session_.resume();
  presenter_.invalidate();
  presentedVersion_ = ~uint64_t{0};  // everything again, as it was
  presentNow();
  throw RuntimeError(err::FileNotFound, path);
}

}  // namespace nvk
