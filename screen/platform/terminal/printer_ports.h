#pragma once
// The printer ports 1 to 3 of the terminal platform. Port n sends its output
// where the setting NVKIT_LPTn says: a file path (appended to) or "|command"
// (piped to that command through /bin/sh -c, one run of it per report).
// Unset means no printer is connected. The programs print code page 437;
// destinations receive UTF-8 unless NVKIT_PRINTER_RAW=1 asks for raw bytes.
//
// No printer can hang the program: a destination that takes no output for a
// few seconds is a device time-out, a job that has failed fails at once for
// the rest of it, and ending a job waits only a moment for a command, which
// is left to finish on its own. A command's failure and its messages go to the
// printer log (printer_log.h), and the port's next readiness test says not
// ready once, so the user hears of it.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/platform/terminal/printer_command.h"

namespace nvk {

// Printer bytes as a destination receives them: raw, or with every glyph byte
// (127 to 255) as its UTF-8 glyph and the control codes 0 to 31 unchanged.
std::string PrinterText(std::string_view cp437, bool raw);

struct PrinterPortSettings {
  bool raw = false;
  std::string name = "LPT1";  // for the printer log
  std::string logPath;        // empty: no log
  // A destination that takes no byte this long fails with a device time-out.
  std::chrono::milliseconds patience{5000};
  // The terminal's input: while a write waits for a destination that is
  // behind, a key typed there ends the wait and what is left is written with
  // the next output, so that the key acts at once. -1: no such wait ends early.
  int keysFd = -1;
  // How long ending a job waits for the command to finish, so that its result
  // is known at once in the usual case.
  std::chrono::milliseconds jobEndWait{500};
};

class PrinterPort {
 public:
  // destination: a path, "|command", or empty for no printer.
  PrinterPort(std::string destination, PrinterPortSettings settings);
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  ~PrinterPort();  // ends a running job

  // Exactly printerbit::Ready when output can go to the destination; time-out
  // and/or I/O-error bits otherwise: no destination, a command whose program
  // cannot be found, and once after a job that failed.
  uint8_t status();
  // Sends bytes; the destination is opened on the first write of a job and
  // written to at every line end (what a key cut short goes with the next
  // write). Throws a device-class RuntimeError; after one, every write of the
  // job throws the same at once. The process must
  // ignore SIGPIPE (the terminal platform does), so that a command that has
  // gone is a failed write and not the end of the program.
  void write(std::string_view bytes);
  // Writes what is left and closes the destination; a command gets its end of
  // input, so the job prints. A line end right after the job's last form feed
  // is not sent to a command: a spooler would print an empty page of it.
  void endJob();

 private:
  enum class Kind { None, File, Pipe };
  void open();
  // Writes the first length bytes of unwritten_ and drops what was taken;
  // keys: a key typed meanwhile may leave the rest for later.
  void send(size_t length, bool keys);
  [[noreturn]] void fail(int code);
  void collectOutcomes();

  Kind kind_ = Kind::None;
  std::string target_;  // the path or the command
  PrinterPortSettings settings_;

  // The job now printing.
  bool inJob_ = false;
  int jobFailure_ = 0;  // the job's first error code; 0 while it goes well
  int fd_ = -1;         // a file destination
  std::optional<PrinterCommand> command_;
  std::string unwritten_;
  bool sentFormFeedLast_ = false;
  std::chrono::steady_clock::time_point lastTaken_{};  // when the destination last took a byte

  // Commands of ended jobs whose outcome is not known yet.
  std::vector<PrinterCommand> ending_;
  bool failureToReport_ = false;
};

// The three ports as the environment sets them up. Other port numbers have
// no printer.
class PrinterPorts {
 public:
  // Reads NVKIT_LPT1 to NVKIT_LPT3, NVKIT_PRINTER_RAW and the printer log's
  // place; keysFd as in PrinterPortSettings.
  explicit PrinterPorts(int keysFd = -1);

  uint8_t status(int port);
  void write(int port, std::string_view bytes);
  void endJob(int port);
  void endAllJobs();

 private:
  PrinterPort* find(int port) const;
  std::array<std::unique_ptr<PrinterPort>, 3> ports_;
};

}  // namespace nvk
