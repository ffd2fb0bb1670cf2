#include "screen/platform/terminal/printer_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "screen/platform/cp437.h"
#include "screen/platform/platform.h"
#include "screen/platform/runtime_error.h"
#include "screen/platform/terminal/command_lookup.h"
#include "screen/platform/terminal/patient_write.h"
#include "screen/platform/terminal/printer_log.h"

namespace nvk {

namespace {

constexpr uint8_t NotConnected = printerbit::TimeOut | printerbit::IoError;
constexpr uint8_t FailedBefore = printerbit::IoError;
// Ended jobs whose commands still run are listened to up to this many; an
// older one's outcome is no longer heard.
constexpr size_t MostEndingJobs = 8;

bool IsLineEnd(char c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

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

PrinterPort::PrinterPort(std::string destination, PrinterPortSettings settings) : settings_(std::move(settings)) {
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

uint8_t PrinterPort::status() {
  if (kind_ == Kind::None) return NotConnected;
  collectOutcomes();
  if (inJob_) return jobFailure_ == 0 ? printerbit::Ready : FailedBefore;
  if (std::exchange(failureToReport_, false)) return FailedBefore;
  if (kind_ == Kind::Pipe) {
    // The command itself is run only for a real job.
    return CommandProgramFound(target_) ? printerbit::Ready : NotConnected;
  }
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

void PrinterPort::write(std::string_view bytes) {
  if (kind_ == Kind::None) throw RuntimeError(err::DeviceTimeout, "no printer connected");
  if (bytes.empty()) return;
  if (jobFailure_ != 0) throw RuntimeError(jobFailure_, target_);
  if (!inJob_) open();
  unwritten_ += PrinterText(bytes, settings_.raw);
  // Up to the last line end; the rest waits for its line to end.
  const auto lastEnd = std::find_if(unwritten_.rbegin(), unwritten_.rend(), IsLineEnd);
  size_t length = static_cast<size_t>(unwritten_.rend() - lastEnd);
  if (kind_ == Kind::Pipe && length == unwritten_.size()) {
    // Line breaks right after a form feed wait too: they may end the job.
    size_t breaks = length;
    while (breaks > 0 && IsLineBreak(unwritten_[breaks - 1])) --breaks;
    const bool afterFormFeed = breaks > 0 ? unwritten_[breaks - 1] == '\f' : sentFormFeedLast_;
    if (breaks < length && afterFormFeed) length = breaks;
  }
  if (length > 0) send(length, true);
}

void PrinterPort::endJob() {
  if (!inJob_) return;
  int failure = 0;
  if (jobFailure_ == 0) {
    const bool onlyBreaks = std::all_of(unwritten_.begin(), unwritten_.end(), IsLineBreak);
    if (kind_ == Kind::Pipe && sentFormFeedLast_ && onlyBreaks) unwritten_.clear();
    try {
      if (!unwritten_.empty()) send(unwritten_.size(), false);
    } catch (const RuntimeError& e) {
      failure = e.code();
    }
  }
  bool failed = jobFailure_ != 0;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (command_) {
    command_->closeInput();
    // A job that went well waits a moment for the command's outcome; one that
    // failed does not wait at all.
    const auto outcome = command_->outcome(failed ? std::chrono::milliseconds{0} : settings_.jobEndWait);
    if (outcome == PrinterCommand::Outcome::Failed) failed = true;
    if (outcome == PrinterCommand::Outcome::Pending && !failed) {
      ending_.push_back(std::move(*command_));
      if (ending_.size() > MostEndingJobs) ending_.erase(ending_.begin());
    }
    command_.reset();
  }
  if (failed) failureToReport_ = true;
  inJob_ = false;
  jobFailure_ = 0;
  unwritten_.clear();
  sentFormFeedLast_ = false;
  if (failure != 0) throw RuntimeError(failure, target_);
}

void PrinterPort::open() {
  inJob_ = true;
  lastTaken_ = std::chrono::steady_clock::now();
  if (kind_ == Kind::File) {
    // Non-blocking, so that a named pipe or a device that stalls times out.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ < 0) fail(err::DeviceUnavailable);
    return;
  }
  try {
    command_.emplace(PrinterCommandSetup{target_, settings_.name, settings_.logPath});
  } catch (const RuntimeError& e) {
    fail(e.code());
  }
}

void PrinterPort::send(size_t length, bool keys) {
  const int fd = kind_ == Kind::File ? fd_ : command_->input();
  const WriteOutcome outcome = PatientWrite(fd, std::string_view(unwritten_).substr(0, length), lastTaken_,
                                            settings_.patience, keys ? settings_.keysFd : -1);
  if (outcome.written > 0) {
    sentFormFeedLast_ = unwritten_[outcome.written - 1] == '\f';
    unwritten_.erase(0, outcome.written);
  }
  switch (outcome.result) {
    case WriteResult::Done:
    case WriteResult::KeyWaiting: break;
    case WriteResult::TimedOut: fail(err::DeviceTimeout);
    case WriteResult::Failed: fail(err::DeviceFault);  // the command has gone, or a disk error
  }
}

void PrinterPort::fail(int code) {
  // The rest of the job fails at once; nothing more goes to the destination.
  jobFailure_ = code;
  unwritten_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (command_) command_->closeInput();
  throw RuntimeError(code, target_);
}

void PrinterPort::collectOutcomes() {
  std::erase_if(ending_, [this](PrinterCommand& command) {
    const auto outcome = command.outcome();
    if (outcome == PrinterCommand::Outcome::Failed) failureToReport_ = true;
    return outcome != PrinterCommand::Outcome::Pending;
  });
}

PrinterPorts::PrinterPorts(int keysFd) {
  const char* rawSetting = std::getenv("NVKIT_PRINTER_RAW");
  const std::string logPath = PrinterLogPath();
  for (int n = 1; n <= 3; ++n) {
    PrinterPortSettings settings;
    settings.raw = rawSetting && std::string(rawSetting) == "1";
    settings.name = "LPT" + std::to_string(n);
    settings.logPath = logPath;
    settings.keysFd = keysFd;
    const char* setting = std::getenv(("NVKIT_LPT" + std::to_string(n)).c_str());
    ports_[static_cast<size_t>(n - 1)] = std::make_unique<PrinterPort>(setting ? setting : "", settings);
  }
}

PrinterPort* PrinterPorts::find(int port) const {
  return port >= 1 && port <= 3 ? ports_[static_cast<size_t>(port - 1)].get() : nullptr;
}

uint8_t PrinterPorts::status(int port) {
  PrinterPort* p = find(port);
  return p ? p->status() : NotConnected;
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
