#pragma once
// One run of a "|command" printer for one job. The command reads the job from
// a pipe. A watcher process, detached from this program as it starts (so it
// is never this program's child to wait for), waits for the command, writes a
// printer log entry when the command fails or complains, and reports the
// outcome through a second pipe. This program thus never waits for a printer
// command, whether it goes on, ends, or replaces itself with another program.
#include <chrono>
#include <string>

namespace nvk {

struct PrinterCommandSetup {
  std::string command;  // run by /bin/sh -c
  std::string port;     // "LPT1", for the log
  std::string logPath;  // empty: no log
};

class PrinterCommand {
 public:
  enum class Outcome { Pending, Succeeded, Failed };

  // Starts the command. Throws a device-class RuntimeError when it cannot.
  explicit PrinterCommand(const PrinterCommandSetup& setup);
  PrinterCommand(PrinterCommand&& other) noexcept;
  PrinterCommand& operator=(PrinterCommand&& other) noexcept;
  PrinterCommand(const PrinterCommand&) = delete;
  PrinterCommand& operator=(const PrinterCommand&) = delete;
  ~PrinterCommand();  // the command runs on; its outcome is no longer heard

  // The command's input, non-blocking; -1 once closed.
  int input() const { return input_; }
  // The command gets its end of input.
  void closeInput();
  // Failed when the command exited with a failure, was killed or wrote to
  // standard error. Waits up to `wait` for the watcher's report.
  Outcome outcome(std::chrono::milliseconds wait = {});

 private:
  int input_ = -1;
  int result_ = -1;
  Outcome outcome_ = Outcome::Pending;
};

}  // namespace nvk
