#pragma once
// The one terminal of a benchmark process: the terminal platform on a
// pseudo-terminal of 80 x 25 whose other side only counts the bytes.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "screen/platform/terminal/terminal_platform.h"

namespace nvk {

// A pseudo-terminal of 80 x 25 whose output is read and counted.
class CountingPty {
 public:
  CountingPty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pty slave");
    winsize ws{25, 80, 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &ws);
    reader_ = std::thread([this] {
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;  // the slave side has closed
        bytes_ += static_cast<uint64_t>(n);
      }
    });
  }
  ~CountingPty() {
    ::close(slave_);
    reader_.join();
    ::close(master_);
  }
  int slave() const { return slave_; }
  // The bytes read so far, once the output has come to rest.
  uint64_t settledBytes() {
    uint64_t before = 0;
    do {
      before = bytes_;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (bytes_ != before);
    return before;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::atomic<uint64_t> bytes_{0};
  std::thread reader_;
};

struct Terminal {
  CountingPty pty;
  TerminalPlatform platform{TerminalOptions{pty.slave(), pty.slave(), "tmux-256color"}};
};

inline Terminal& SharedTerminal() {
  static auto* terminal = new Terminal;  // one terminal per process; left to the end
  return *terminal;
}

}  // namespace nvk
