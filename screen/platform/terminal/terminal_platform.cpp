#include "screen/platform/terminal/terminal_platform.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "screen/platform/cp437.h"
#include "screen/platform/runtime_error.h"
#include "screen/platform/terminal/terminal_restore.h"

namespace nvk {

namespace {

// How often a busy program's key polls look at the terminal for new bytes.
constexpr std::chrono::milliseconds InputCheckInterval{1};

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

namespace {
TerminalOptions StandardTerminal() {
  TerminalOptions options;
  options.bit7 = Bit7FromEnvironment();
  return options;
}
}  // namespace

TerminalPlatform::TerminalPlatform() : TerminalPlatform(StandardTerminal()) {}

TerminalPlatform::TerminalPlatform(const TerminalOptions& options)
    : session_(options),
      presenter_(session_.colourMode(), session_.bit7()),
      input_(session_.inputFd()),
      locks_(session_.ttyFd()) {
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

TerminalPlatform::Call::Call(TerminalPlatform& p) : p_(p) {
  if (p_.lastReturn_ != Clock::time_point{}) p_.pacer_.programRan(Clock::now() - p_.lastReturn_);
  p_.pauseWhileTooSmall();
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

TerminalPlatform::Call::~Call() { p_.lastReturn_ = Clock::now(); }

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
  Call call(*this);
  keysPolledSinceTicks_ = true;
  takeInput(Clock::now());
  if (!input_.hasKey()) idlePoll();
  if (!input_.hasKey()) return {};
  pacer_.activity();
  presentIfDue();
  return takeKey();
}

bool TerminalPlatform::keyWaiting() {
  Call call(*this);
  keysPolledSinceTicks_ = true;
  takeInput(Clock::now());
  if (!input_.hasKey()) idlePoll();
  if (!input_.hasKey()) return false;
  pacer_.activity();
  presentIfDue();
  return true;
}

KeyCodes TerminalPlatform::waitKey() {
  Call call(*this);
  presentNow();
  while (!input_.hasKey()) waitUntil(Clock::now() + std::chrono::hours(1), WaitEnd::AnyKey);
  pacer_.activity();
  return CodesOfKeyText(takeKey());
}

void TerminalPlatform::idlePoll() {
  if (visibleChangeSinceLastPoll()) pacer_.activity();
  const Clock::time_point now = Clock::now();
  if (!pacer_.emptyPoll(now)) {
    presentIfDue();
    return;
  }
  // The program is only waiting: show everything, then sleep until a key
  // comes or a moment has passed.
  presentNow();
  waitUntil(now + IdleWait, WaitEnd::AnyKey);
  lastInputCheck_ = Clock::now();
}

bool TerminalPlatform::visibleChangeSinceLastPoll() {
  const CellScreen& s = screen();
  if (s.version() == polledVersion_) return false;
  polledVersion_ = s.version();
  const std::array<int, 4> cursor{s.cursorShown() ? s.cursorRow() : 0, s.cursorShown() ? s.cursorCol() : 0,
                                  s.cursorShown() ? 1 : 0, s.border()};
  const bool changed =
      std::memcmp(s.cells().data(), polledCells_.data(), sizeof polledCells_) != 0 || cursor != polledCursor_;
  if (changed) {
    polledCells_ = s.cells();
    polledCursor_ = cursor;
  }
  return changed;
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
  Call call(*this);
  takeInput(Clock::now());
  uint32_t t = tickSequence_.next(TicksAtMillisecond(tickMsOfDay()));
  // A loop that reads keys as well is not waiting while keys are there.
  const bool keysToRead = keysPolledSinceTicks_ && input_.hasKey();
  keysPolledSinceTicks_ = false;
  if (ticksGiven_ && t == lastTicks_ && !keysToRead) {
    // Polled again within the same tick: the program waits on the clock, so
    // show the screen and sleep until the next tick, or until a key comes.
    presentNow();
    const int64_t untilNext = MillisecondOfTick(t + 1) - tickMsOfDay();
    const auto wait = std::chrono::milliseconds(std::clamp<int64_t>(untilNext, 0, MillisecondOfTick(1)));
    waitUntil(Clock::now() + wait, WaitEnd::NewKey);
    t = tickSequence_.next(TicksAtMillisecond(tickMsOfDay()));
  } else {
    presentIfDue();
  }
  ticksGiven_ = true;
  lastTicks_ = t;
  return t;
}

std::string TerminalPlatform::timeText() {
  Call call(*this);
  return TimeText(WallClock::now().local);
}

std::string TerminalPlatform::dateText() {
  Call call(*this);
  return DateText(WallClock::now().local);
}

uint8_t TerminalPlatform::lockFlags() {
  Call call(*this);
  return locks_.flags();
}

// Speaker

void TerminalPlatform::tone(int /*hertz*/, double ticks) {
  Call call(*this);
  // The terminal has only its bell, which cannot be made short; clicks of
  // less than a tick stay silent rather than ring it.
  if (ticks >= 1) session_.ringBell();
}

void TerminalPlatform::beep() {
  Call call(*this);
  session_.ringBell();
}

// Screen

void TerminalPlatform::showFrame(int milliseconds) {
  Call call(*this);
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

void TerminalPlatform::presentIfDue() {
  if (dirty_ && Clock::now() - dirtySince_ >= FrameInterval) presentNow();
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
