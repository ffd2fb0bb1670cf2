#include "screen/platform/terminal/terminal_restore.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace nvk {

namespace {

constexpr int FatalSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t FatalCount = sizeof FatalSignals / sizeof FatalSignals[0];

// Everything the signal handlers read or write, in one place; they touch
// nothing else.
struct TerminalSignalState {
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t active = 0;   // the terminal is in full-screen mode
  volatile sig_atomic_t resized = 0;  // SIGWINCH came
  // A pipe the SIGWINCH handler writes a byte into, so that a wait for input
  // ends whichever thread took the signal and however late before the wait
  // began. Made at the first arming and kept for the life of the process.
  int wakeRead = -1;
  int wakeWrite = -1;
  int ttyFd = -1;
  int outFd = -1;
  termios saved{};
  bool haveModes = false;
  char escapes[512]{};
  size_t escapesLength = 0;
  struct sigaction previousFatal[FatalCount]{};
  struct sigaction previousWinch{};
  struct sigaction previousPipe{};
  sigset_t maskBeforeExec{};
  std::terminate_handler previousTerminate = nullptr;
  void (*exitHook)(void*) = nullptr;
  void* exitContext = nullptr;
  bool exitHookRegistered = false;
};

TerminalSignalState gTerminalSignals;

void WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
}

extern "C" void OnFatalSignal(int sig) {
  const int savedErrno = errno;
  RestoreTerminalNow();
  // The handler was installed with SA_RESETHAND, so the default action (the
  // end of the process) follows once the signal is unblocked.
  ::raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  errno = savedErrno;
}

extern "C" void OnWindowChange(int) {
  const int savedErrno = errno;
  gTerminalSignals.resized = 1;
  // Non-blocking: when the pipe is full, a wake is waiting anyway.
  if (gTerminalSignals.wakeWrite >= 0) (void)!::write(gTerminalSignals.wakeWrite, "w", 1);
  errno = savedErrno;
}

void OnTerminate() {
  RestoreTerminalNow();
  if (gTerminalSignals.previousTerminate) gTerminalSignals.previousTerminate();
  std::abort();
}

extern "C" void RunExitHook() {
  if (gTerminalSignals.exitHook) gTerminalSignals.exitHook(gTerminalSignals.exitContext);
}

// Blocks the handled signals while the shared state is rewritten.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : FatalSignals) sigaddset(&set, sig);
    sigaddset(&set, SIGWINCH);
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace

void ArmTerminalRestore(int ttyFd, int outFd, const termios* saved) {
  TerminalSignalState& s = gTerminalSignals;
  if (s.armed) throw std::logic_error("a terminal session is already running");
  {
    SignalsBlocked blocked;
    s.ttyFd = ttyFd;
    s.outFd = outFd;
    s.haveModes = saved != nullptr;
    if (saved) s.saved = *saved;
    s.active = 0;
    s.resized = 0;
    s.escapesLength = 0;
  }
  struct sigaction fatal{};
  fatal.sa_handler = OnFatalSignal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND;
  for (size_t i = 0; i < FatalCount; ++i) {
    ::sigaction(FatalSignals[i], nullptr, &s.previousFatal[i]);
    // A signal the user asked to ignore (nohup) stays ignored.
    if (s.previousFatal[i].sa_handler != SIG_IGN) ::sigaction(FatalSignals[i], &fatal, nullptr);
  }

  if (s.wakeRead < 0) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
      s.wakeRead = fds[0];
      s.wakeWrite = fds[1];
    }
  } else {
    // A size change from an earlier session is no news to this one.
    char drained[64];
    while (::read(s.wakeRead, drained, sizeof drained) > 0) {
    }
  }

  struct sigaction winch{};
  winch.sa_handler = OnWindowChange;
  sigemptyset(&winch.sa_mask);
  winch.sa_flags = 0;  // no SA_RESTART: a waiting poll() returns and the resize is seen at once
  ::sigaction(SIGWINCH, &winch, &s.previousWinch);

  // A printer command that has ended must be a failed write, not our end.
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &s.previousPipe);

  s.previousTerminate = std::set_terminate(OnTerminate);
  if (!s.exitHookRegistered) {
    std::atexit(RunExitHook);
    s.exitHookRegistered = true;
  }
  s.armed = 1;
}

void SetRestoreEscapes(std::string_view escapes) {
  SignalsBlocked blocked;
  TerminalSignalState& s = gTerminalSignals;
  s.escapesLength = std::min(escapes.size(), sizeof s.escapes);
  std::memcpy(s.escapes, escapes.data(), s.escapesLength);
}

void SetTerminalActive(bool active) { gTerminalSignals.active = active ? 1 : 0; }

void SetExitHook(void (*hook)(void*), void* context) {
  SignalsBlocked blocked;
  gTerminalSignals.exitHook = hook;
  gTerminalSignals.exitContext = context;
}

void RestoreTerminalNow() {
  TerminalSignalState& s = gTerminalSignals;
  if (!s.active) return;
  s.active = 0;
  WriteAll(s.outFd, s.escapes, s.escapesLength);
  if (s.haveModes) ::tcsetattr(s.ttyFd, TCSANOW, &s.saved);
}

void DisarmTerminalRestore() {
  TerminalSignalState& s = gTerminalSignals;
  if (!s.armed) return;
  for (size_t i = 0; i < FatalCount; ++i) ::sigaction(FatalSignals[i], &s.previousFatal[i], nullptr);
  ::sigaction(SIGWINCH, &s.previousWinch, nullptr);
  ::sigaction(SIGPIPE, &s.previousPipe, nullptr);
  std::set_terminate(s.previousTerminate);
  SignalsBlocked blocked;
  s.exitHook = nullptr;
  s.exitContext = nullptr;
  s.active = 0;
  s.armed = 0;
}

void ResetSignalsForExec() {
  // Handled signals return to their defaults across exec by themselves; an
  // ignored one and the signal mask are inherited, so they are put right here.
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(SIGPIPE, &dfl, nullptr);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, &gTerminalSignals.maskBeforeExec);
}

void UndoResetSignalsForExec() {
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
  ::sigprocmask(SIG_SETMASK, &gTerminalSignals.maskBeforeExec, nullptr);
}

int ResizeWakeFd() { return gTerminalSignals.wakeRead; }

bool ResizeRequested() { return gTerminalSignals.resized != 0; }

bool TakeResizeRequest() {
  if (!gTerminalSignals.resized) return false;
  gTerminalSignals.resized = 0;
  return true;
}

}  // namespace nvk
