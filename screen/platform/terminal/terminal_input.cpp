#include "screen/platform/terminal/terminal_input.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace nvk {

void TerminalInput::waitOnce(Clock::time_point deadline) {
  Clock::time_point now = Clock::now();
  expireSequence(now);
  if (sequenceOpen_) deadline = std::min(deadline, sequenceStart_ + escapeDelay_);
  const auto wait = std::max(Clock::duration::zero(), deadline - now);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
  const timespec timeout{static_cast<time_t>(seconds.count()),
                         static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count())};
  // Once the terminal has gone there is nothing to watch on it, only time to
  // let pass (and the wake descriptor).
  pollfd p[2] = {{hungUp_ ? -1 : fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int ready = ::ppoll(p, 2, &timeout, nullptr);
  if (ready > 0 && (p[1].revents & POLLIN)) drainWake();
  if (ready > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) readOnce();
  expireSequence(Clock::now());
}

void TerminalInput::drainWake() {
  char buffer[64];
  while (::read(wakeFd_, buffer, sizeof buffer) > 0) {
  }
}

void TerminalInput::readOnce() {
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.feed(std::string_view(buffer, static_cast<size_t>(n)));
    // The time for the rest counts from the last bytes that came.
    sequenceOpen_ = decoder_.waitingForMore();
    if (sequenceOpen_) sequenceStart_ = Clock::now();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // End of input or an I/O error: the terminal has gone. That is a hangup, and
  // it ends the program the way a hangup does (restoring what can be restored).
  hungUp_ = true;
  ::raise(SIGHUP);
}

void TerminalInput::expireSequence(Clock::time_point now) {
  if (!decoder_.waitingForMore()) {
    sequenceOpen_ = false;
    return;
  }
  if (sequenceOpen_ && now - sequenceStart_ >= escapeDelay_) {
    decoder_.timeOut();
    sequenceOpen_ = false;
  }
}

}  // namespace nvk
