// NVADPD1, the airport data base manager.
#include <iostream>

#include "airport/airport_program.h"
#include "screen/platform/terminal/run_in_terminal.h"
#include "shell/program_options.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  const nvk::ProgramCommandLine commandLine{"nvadpd1", "NVADPD1, the airport data base manager", "airport records"};
  // A returned status means the command line was already answered, so the process ends before the
  // terminal is opened. Starting at argv + 1 skips the program's own name.
  if (const auto status = nvk::AnswerCommandLine(commandLine, {argv + 1, argv + argc}, std::cout, std::cerr))
    return *status;
  return nvk::RunInTerminal([](nvk::Platform& pc) { return nvk::RunProgram(pc, nvk::AirportProgram()); });
}
