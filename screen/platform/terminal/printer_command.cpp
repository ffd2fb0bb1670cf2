#include "screen/platform/terminal/printer_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <utility>

#include "screen/platform/runtime_error.h"
#include "screen/platform/terminal/printer_log.h"

extern char** environ;

namespace nvk {

namespace {

constexpr const char* Shell = "/bin/sh";
// Enough of a command's complaints for the log; the rest is read and dropped.
constexpr size_t MessageLimit = 16 * 1024;
constexpr char SucceededReport = 'S';
constexpr char FailedReport = 'F';

void CloseRange(int first, int last) {
  if (first > last) return;
  if (::close_range(static_cast<unsigned>(first), static_cast<unsigned>(last), 0) == 0) return;
  for (int fd = first; fd <= std::min(last, 65535); ++fd) ::close(fd);
}

// The watcher holds only what it needs: the program's terminal, files and
// other printers' pipes stay with the program.
void KeepOnly(int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  CloseRange(3, lo - 1);
  CloseRange(lo + 1, hi - 1);
  CloseRange(hi + 1, INT_MAX);
}

int AboveStandardFds(int fd) { return fd > 2 ? fd : ::fcntl(fd, F_DUPFD_CLOEXEC, 3); }

void ResetSignals() {
  for (int sig = 1; sig < NSIG; ++sig)
    if (sig != SIGKILL && sig != SIGSTOP) ::signal(sig, SIG_DFL);
  ::signal(SIGPIPE, SIG_IGN);  // a report nobody reads any more is no reason to die
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

std::string ExitText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status))
    return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
  return "status " + std::to_string(status);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, std::min(static_cast<size_t>(n), MessageLimit - std::min(MessageLimit, text.size())));
  }
}

// Runs the command with its input from commandInput, its standard error
// collected, its standard output dropped (a spooler's "request id is ...").
// Returns the log entry's outcome; failed when the command failed or complained.
bool RunCommand(const PrinterCommandSetup& setup, int commandInput, PrinterLogEntry& entry) {
  int messages[2];
  if (::pipe2(messages, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, commandInput, 0);
  posix_spawn_file_actions_adddup2(&actions, messages[1], 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  std::string command = setup.command;
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), command.data(), nullptr};
  pid_t child = -1;
  const int rc = ::posix_spawn(&child, Shell, &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(commandInput);
  ::close(messages[1]);
  if (rc != 0) {
    ::close(messages[0]);
    entry.outcome = std::string("could not be started: ") + std::strerror(rc);
    return true;
  }
  entry.messages = ReadAll(messages[0]);
  ::close(messages[0]);
  while (entry.messages.ends_with('\n')) entry.messages.pop_back();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  entry.outcome = ExitText(status);
  return !(WIFEXITED(status) && WEXITSTATUS(status) == 0) || !entry.messages.empty();
}

[[noreturn]] void RunWatcher(const PrinterCommandSetup& setup, PrinterLogEntry entry, int commandInput, int report) {
  try {
    ResetSignals();
    // A session of its own: a job goes on printing when the terminal closes
    // after the program has ended, and the terminal's signals do not reach it.
    ::setsid();
    commandInput = AboveStandardFds(commandInput);
    report = AboveStandardFds(report);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    KeepOnly(commandInput, report);
    const bool failed = RunCommand(setup, commandInput, entry);
    if (failed) AppendPrinterLog(setup.logPath, entry);
    const char word = failed ? FailedReport : SucceededReport;
    while (::write(report, &word, 1) < 0 && errno == EINTR) {
    }
  } catch (...) {
    ::_exit(1);
  }
  ::_exit(0);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

PrinterCommand::PrinterCommand(const PrinterCommandSetup& setup) {
  int data[2];
  int report[2];
  if (::pipe2(data, O_CLOEXEC) != 0) throw RuntimeError(err::DeviceUnavailable, setup.command);
  if (::pipe2(report, O_CLOEXEC) != 0) {
    ::close(data[0]);
    ::close(data[1]);
    throw RuntimeError(err::DeviceUnavailable, setup.command);
  }
  const PrinterLogEntry entry{std::time(nullptr), setup.port, setup.command, {}, {}};
  // The middle process starts the watcher and ends at once; the watcher is
  // left to the system to wait for.
  const pid_t middle = ::fork();
  if (middle == 0) {
    const pid_t watcher = ::fork();
    if (watcher == 0) RunWatcher(setup, entry, data[0], report[1]);
    ::_exit(watcher < 0 ? 1 : 0);
  }
  ::close(data[0]);
  ::close(report[1]);
  bool started = middle > 0;
  if (started) {
    int status = 0;
    pid_t waited = -1;
    while ((waited = ::waitpid(middle, &status, 0)) < 0 && errno == EINTR) {
    }
    // ECHILD: the system took the middle process itself (SIGCHLD ignored).
    started = waited < 0 ? errno == ECHILD : WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!started) {
    ::close(data[1]);
    ::close(report[0]);
    throw RuntimeError(err::DeviceUnavailable, setup.command);
  }
  input_ = data[1];
  result_ = report[0];
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
  ::fcntl(result_, F_SETFL, ::fcntl(result_, F_GETFL) | O_NONBLOCK);
}

PrinterCommand::PrinterCommand(PrinterCommand&& other) noexcept
    : input_(std::exchange(other.input_, -1)), result_(std::exchange(other.result_, -1)), outcome_(other.outcome_) {}

PrinterCommand& PrinterCommand::operator=(PrinterCommand&& other) noexcept {
  if (this != &other) {
    CloseFd(input_);
    CloseFd(result_);
    input_ = std::exchange(other.input_, -1);
    result_ = std::exchange(other.result_, -1);
    outcome_ = other.outcome_;
  }
  return *this;
}

PrinterCommand::~PrinterCommand() {
  CloseFd(input_);
  CloseFd(result_);
}

void PrinterCommand::closeInput() { CloseFd(input_); }

PrinterCommand::Outcome PrinterCommand::outcome(std::chrono::milliseconds wait) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + wait;
  while (outcome_ == Outcome::Pending && result_ >= 0) {
    char word = 0;
    const ssize_t n = ::read(result_, &word, 1);
    if (n == 1) {
      outcome_ = word == FailedReport ? Outcome::Failed : Outcome::Succeeded;
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      outcome_ = Outcome::Succeeded;  // the watcher went without a word: nothing is known against the command
    } else {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) break;
      pollfd p{result_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left.count()));
      continue;
    }
    CloseFd(result_);
  }
  return outcome_;
}

}  // namespace nvk
