#include "screen/platform/terminal/patient_write.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace nvk {

WriteResult PatientWrite(int fd, std::string_view bytes, std::chrono::milliseconds patience) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + patience;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      deadline = Clock::now() + patience;  // the reader is taking output
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return WriteResult::Failed;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return WriteResult::TimedOut;
    pollfd p{fd, POLLOUT, 0};
    // A poll cut short by a signal just goes round again; an error or a hang-up
    // shows in the next write.
    ::poll(&p, 1, static_cast<int>(left.count()));
  }
  return WriteResult::Done;
}

}  // namespace nvk
