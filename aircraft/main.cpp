// NVCDPD1, the aircraft data base manager.
#include "aircraft/aircraft_program.h"
#include "screen/platform/terminal/run_in_terminal.h"
#include "shell/startup.h"

int main() {
  return nvk::RunInTerminal([](nvk::Platform& pc) { return nvk::RunProgram(pc, nvk::AircraftProgram()); });
}
