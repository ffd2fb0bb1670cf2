#pragma once
// The printer output's part of the program-wide state: what the last test
// of the configured printer found, and the print head of printer port 1.
#include <cstdint>
#include <string>

namespace nvk {

// Where the print head of printer port 1 stands, and the line being built.
// A line goes to the port whole when it ends, so a failed write costs that
// line only.
struct PrintHead {
  int column = 1;
  std::string pending;
  bool jobHasOutput = false;  // something was sent since the last job end
};

struct PrinterState {
  int16_t PrinterNotReady = 0;    // 0 or 1 (a 16-bit flag of the program-wide state)
  int16_t PrinterPortNumber = 0;  // 0 until a test has set it
  PrintHead head;
};

}  // namespace nvk
