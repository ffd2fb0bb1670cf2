#pragma once
// The printer ports 1 to 3 of the terminal platform. Port n sends its output
// where the setting NVKIT_LPTn says: a file path (appended to) or "|command"
// (piped to that command through /bin/sh -c, one run of it per report).
// Unset means no printer is connected. The programs print code page 437;
// destinations receive UTF-8 unless NVKIT_PRINTER_RAW=1 asks for raw bytes.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nvk {

// Printer bytes as a destination receives them: raw, or with every glyph byte
// (127 to 255) as its UTF-8 glyph and the control codes 0 to 31 unchanged.
std::string PrinterText(std::string_view cp437, bool raw);

class PrinterPort {
 public:
  // destination: a path, "|command", or empty for no printer.
  PrinterPort(std::string destination, bool raw);
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  ~PrinterPort();  // ends a running job

  // Exactly printerbit::Ready when output can go to the destination; time-out
  // and/or I/O-error bits otherwise.
  uint8_t status() const;
  // Sends bytes; the destination is opened on the first write of a job and
  // written to at every line end. Throws a device-class RuntimeError. The
  // process must ignore SIGPIPE (the terminal platform does), so that a
  // command that has gone is a failed write and not the end of the program.
  void write(std::string_view bytes);
  // Writes what is left and closes the destination; a command gets its end of
  // input, so the job prints, and is waited for.
  void endJob();

 private:
  enum class Kind { None, File, Pipe };
  void open();
  void flush(size_t length);  // writes the first length bytes of unwritten_
  void close();
  [[noreturn]] void fail(int code);

  Kind kind_ = Kind::None;
  std::string target_;  // the path or the command
  bool raw_ = false;
  int fd_ = -1;
  pid_t child_ = -1;
  std::string unwritten_;
};

// The three ports as the environment sets them up. Other port numbers have
// no printer.
class PrinterPorts {
 public:
  PrinterPorts();  // reads NVKIT_LPT1 to NVKIT_LPT3 and NVKIT_PRINTER_RAW

  uint8_t status(int port) const;
  void write(int port, std::string_view bytes);
  void endJob(int port);
  void endAllJobs();

 private:
  PrinterPort* find(int port) const;
  std::array<std::unique_ptr<PrinterPort>, 3> ports_;
};

}  // namespace nvk
