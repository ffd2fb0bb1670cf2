#pragma once
// Text output to printer port 1 under the printer's line rules: columns 1 to
// 80, writing into column 80 ends the line at once, an item that does not fit
// into the rest of a line starts on a new one, a column stop fills with blanks
// (or goes on at that column of the next line when the head is past it).
// Every line ends with carriage return and line feed.
#include <string>
#include <string_view>

#include "run/app.h"

namespace nvk {

constexpr int ListPrinterPort = 1;
constexpr int PrinterWidth = 80;
// Location number recorded when a printer write fails and is skipped.
constexpr int PrinterLocation = 5400;

class PrinterOutput {
 public:
  PrinterOutput(Platform& pc, PrintHead& head, ErrorState& errors) : pc_(pc), head_(head), errors_(errors) {}
  explicit PrinterOutput(App& app) : PrinterOutput(app.pc, app.printer.head, app.errors) {}

  void text(std::string_view item);
  void number(long value);        // " 53 ": a blank for the sign, the digits, a blank
  void column(int stop);          // fill with blanks up to this column
  void endLine();
  // Bytes sent as they are (a form feed), without moving the head.
  void control(std::string_view bytes);
  // The end of one report: what was printed since the last end goes out as one job.
  void endJob();

 private:
  void put(char byte);
  void send();  // the pending line goes to the port; a device failure costs only it

  Platform& pc_;
  PrintHead& head_;
  ErrorState& errors_;  // a skipped failure is recorded here
};

}  // namespace nvk
