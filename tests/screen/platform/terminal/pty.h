#pragma once
// A pseudo-terminal for the terminal platform's tests, and a child process
// that runs on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "screen/platform/terminal/terminal_session.h"

namespace nvk {

// A pseudo-terminal: the platform gets the slave side; the test reads what is
// drawn and types on the master side.
class Pty {
 public:
  Pty(int rows, int cols) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) throw std::runtime_error("no pty slave");
    resize(rows, cols);
    reader_ = std::thread([this] { drain(); });
  }
  ~Pty() {
    stop_ = true;
    reader_.join();
    ::close(slave_);
    ::close(master_);
  }
  int slave() const { return slave_; }
  void resize(int rows, int cols) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  void type(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  std::string output() {
    std::lock_guard lock(mutex_);
    return output_;
  }
  // Waits (a while at most) until the output has the text after position from.
  bool waitForOutput(const std::string& text, size_t from = 0) {
    for (int i = 0; i < 500; ++i) {
      const std::string out = output();
      if (out.size() > from && out.find(text, from) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  TerminalOptions options() const { return TerminalOptions{slave_, slave_, "xterm-256color"}; }

 private:
  void drain() {
    char buffer[4096];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      output_.append(buffer, static_cast<size_t>(n));
    }
  }
  int master_ = -1;
  int slave_ = -1;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

// Makes the pty this size and tells the platform, as the terminal would (the
// test is not the pty's foreground process, so the signal is sent by hand).
inline void ResizeWindow(Pty& pty, int rows, int cols) {
  pty.resize(rows, cols);
  ::kill(::getpid(), SIGWINCH);
}

// Runs body in a child process on the pty (as its standard input and output);
// returns its wait status. Nothing of the child returns into the test runner.
template <typename Body>
int InChild(Pty& pty, Body body, std::function<void(pid_t)> whileRunning = {}) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pty.slave(), 0);
    ::dup2(pty.slave(), 1);
    ::dup2(pty.slave(), 2);
    try {
      body();
    } catch (...) {
      ::_exit(99);
    }
    ::_exit(0);
  }
  if (whileRunning) whileRunning(child);
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

}  // namespace nvk
