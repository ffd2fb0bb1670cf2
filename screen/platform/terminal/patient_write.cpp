#include "screen/platform/terminal/patient_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace nvk {

WriteOutcome PatientWrite(int fd, std::string_view bytes, std::chrono::steady_clock::time_point& lastTaken,
                          std::chrono::milliseconds patience, int keysFd) {
  using Clock = std::chrono::steady_clock;
  WriteOutcome outcome;
  while (outcome.written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + outcome.written, bytes.size() - outcome.written);
    if (n > 0) {
      outcome.written += static_cast<size_t>(n);
      lastTaken = Clock::now();  // the reader is taking output
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      outcome.result = WriteResult::Failed;
      return outcome;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(lastTaken + patience - Clock::now());
    if (left.count() <= 0) {
      outcome.result = WriteResult::TimedOut;
      return outcome;
    }
    pollfd p[2] = {{fd, POLLOUT, 0}, {keysFd, POLLIN, 0}};
    // A poll cut short by a signal just goes round again; an error or a hang-up
    // of the destination shows in the next write.
    ::poll(p, keysFd >= 0 ? 2 : 1, static_cast<int>(left.count()));
    if (keysFd >= 0 && (p[1].revents & POLLIN)) {
      outcome.result = WriteResult::KeyWaiting;
      return outcome;
    }
    if (keysFd >= 0 && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL))) keysFd = -1;  // no more keys from there
  }
  return outcome;
}

}  // namespace nvk
