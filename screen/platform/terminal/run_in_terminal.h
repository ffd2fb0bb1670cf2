#pragma once
#include <functional>

#include "screen/platform/platform.h"

namespace nvk {

// The exit status when the program cannot run on its terminal.
constexpr int UnusableTerminalStatus = 2;

// Runs a program on the terminal of standard input and output and returns its
// exit status. A terminal that cannot be used (standard input or output not a
// terminal, an unknown TERM, one without cursor addressing such as TERM=dumb)
// is reported in one line on standard error with exit status 2.
int RunInTerminal(const std::function<int(Platform&)>& program);

}  // namespace nvk
