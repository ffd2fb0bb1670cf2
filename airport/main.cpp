// NVADPD1, the airport data base manager.
#include "airport/airport_program.h"
#include "screen/platform/terminal/run_in_terminal.h"
#include "shell/startup.h"

int main() {
  return nvk::RunInTerminal([](nvk::Platform& pc) { return nvk::RunProgram(pc, nvk::AirportProgram()); });
}
