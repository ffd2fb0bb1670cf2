#include "screen/platform/terminal/printer_ports.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "screen/platform/cp437.h"
#include "screen/platform/platform.h"
#include "screen/platform/runtime_error.h"

extern char** environ;

namespace nvk {

namespace {

constexpr const char* Shell = "/bin/sh";

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\f'; }

void WaitForChild(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string PrinterText(std::string_view cp437, bool raw) {
  if (raw) return std::string(cp437);
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 127) {
      out += c;  // ASCII, and CR, LF, FF and the printer's other control codes
    } else {
      AppendUtf8(out, Cp437ToUnicode(b));
    }
  }
  return out;
}

PrinterPort::PrinterPort(std::string destination, bool raw) : raw_(raw) {
  if (destination.empty()) return;
  if (destination[0] == '|') {
    kind_ = Kind::Pipe;
    target_ = destination.substr(1);
  } else {
    kind_ = Kind::File;
    target_ = std::move(destination);
  }
}

PrinterPort::~PrinterPort() {
  try {
    endJob();
  } catch (const RuntimeError&) {
    // The program is ending; what could not be written is lost.
  }
}

uint8_t PrinterPort::status() const {
  constexpr uint8_t notConnected = printerbit::TimeOut | printerbit::IoError;
  switch (kind_) {
    case Kind::None: return notConnected;
    case Kind::Pipe:
      // Whether the command's shell can be started; the command itself is run
      // only for a real job.
      return ::access(Shell, X_OK) == 0 ? printerbit::Ready : notConnected;
    case Kind::File: {
      if (fd_ >= 0) return printerbit::Ready;
      // O_NONBLOCK: a named pipe without a reader or a busy device must not
      // hang the status query.
      const int fd = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        return printerbit::Ready;
      }
      if (errno == ENXIO || errno == EAGAIN || errno == EBUSY) return printerbit::TimeOut;
      if (errno == ENOENT) {
        // A file that does not exist yet is fine when its directory takes new files.
        std::filesystem::path dir = std::filesystem::path(target_).parent_path();
        if (dir.empty()) dir = ".";
        if (::access(dir.c_str(), W_OK | X_OK) == 0) return printerbit::Ready;
      }
      return printerbit::IoError;
    }
  }
  return notConnected;
}

void PrinterPort::write(std::string_view bytes) {
  if (kind_ == Kind::None) throw RuntimeError(err::DeviceTimeout, "no printer connected");
  if (bytes.empty()) return;
  if (fd_ < 0) open();
  unwritten_ += PrinterText(bytes, raw_);
  // Up to the last line end; the rest waits for its line to end.
  const auto lastEnd = std::find_if(unwritten_.rbegin(), unwritten_.rend(), IsLineEnd);
  if (lastEnd != unwritten_.rend()) flush(static_cast<size_t>(unwritten_.rend() - lastEnd));
}

void PrinterPort::endJob() {
  if (fd_ < 0) return;
  flush(unwritten_.size());
  close();
}

void PrinterPort::open() {
  if (kind_ == Kind::File) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) throw RuntimeError(err::DeviceUnavailable, target_);
    return;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw RuntimeError(err::DeviceUnavailable, target_);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // The command's own messages ("request id is ...") would land on the full
  // screen; they go nowhere, and a command that wants them kept redirects them.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // This program ignores SIGPIPE and catches others; the command starts with
  // the ordinary dispositions.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH}) sigaddset(&defaults, sig);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &noMask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string command = target_;
  char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), command.data(), nullptr};
  pid_t child = -1;
  const int rc = ::posix_spawn(&child, Shell, &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    throw RuntimeError(err::DeviceUnavailable, target_);
  }
  fd_ = fds[1];
  child_ = child;
}

void PrinterPort::flush(size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd_, unwritten_.data() + done, length - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(err::DeviceFault);  // EPIPE: the command has gone; or a disk error
    }
    done += static_cast<size_t>(n);
  }
  unwritten_.erase(0, length);
}

void PrinterPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (child_ > 0) WaitForChild(child_);
  child_ = -1;
}

void PrinterPort::fail(int code) {
  unwritten_.clear();
  close();  // the job is over; the next write starts a new one
  throw RuntimeError(code, target_);
}

PrinterPorts::PrinterPorts() {
  const char* rawSetting = std::getenv("NVKIT_PRINTER_RAW");
  const bool raw = rawSetting && std::string(rawSetting) == "1";
  for (int n = 1; n <= 3; ++n) {
    const char* setting = std::getenv(("NVKIT_LPT" + std::to_string(n)).c_str());
    ports_[n - 1] = std::make_unique<PrinterPort>(setting ? setting : "", raw);
  }
}

PrinterPort* PrinterPorts::find(int port) const {
  return port >= 1 && port <= 3 ? ports_[port - 1].get() : nullptr;
}

uint8_t PrinterPorts::status(int port) const {
  const PrinterPort* p = find(port);
  return p ? p->status() : static_cast<uint8_t>(printerbit::TimeOut | printerbit::IoError);
}

void PrinterPorts::write(int port, std::string_view bytes) {
  PrinterPort* p = find(port);
  if (!p) throw RuntimeError(err::DeviceUnavailable, "no such printer port");
  p->write(bytes);
}

void PrinterPorts::endJob(int port) {
  if (PrinterPort* p = find(port)) p->endJob();
}

void PrinterPorts::endAllJobs() {
  for (auto& p : ports_) {
    try {
      p->endJob();
    } catch (const RuntimeError&) {
      // Ending anyway: the rest of a failed job is lost.
    }
  }
}

}  // namespace nvk
