#pragma once
#include <functional>

#include "screen/platform/platform.h"

namespace nvk {

// Runs a program on the terminal of standard input and output and returns its
// exit status. A terminal that cannot be used (an unknown TERM, no terminal at
// all) is reported on standard error with exit status 2.
int RunInTerminal(const std::function<int(Platform&)>& program);

}  // namespace nvk
