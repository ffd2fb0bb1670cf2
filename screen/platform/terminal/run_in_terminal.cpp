#include "screen/platform/terminal/run_in_terminal.h"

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
    std::cerr << e.what() << '\n';
    return 2;
  }
  return program(*terminal);
}

}  // namespace nvk
