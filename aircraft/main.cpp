// NVCDPD1, the aircraft data base manager.
#include "aircraft/aircraft_program.h"
#include "screen/platform/terminal/terminal_platform.h"
#include "shell/startup.h"

int main() {
  nvk::TerminalPlatform terminal;
  return nvk::RunProgram(terminal, nvk::AircraftProgram());
}
