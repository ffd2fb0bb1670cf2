#include "screen/platform/terminal/run_in_terminal.h"

#include <cerrno>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "screen/platform/terminal/terminal_platform.h"

namespace nvk {

int RunInTerminal(const std::function<int(Platform&)>& program) {
  std::unique_ptr<TerminalPlatform> terminal;
  try {
    terminal = std::make_unique<TerminalPlatform>();
  } catch (const std::exception& e) {
    // One line, named after the program, and nothing on standard output.
    std::cerr << program_invocation_short_name << ": " << e.what() << '\n';
    return UnusableTerminalStatus;
  }
  return program(*terminal);
}

}  // namespace nvk
