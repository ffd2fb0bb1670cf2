// NVADPD1, the airport data base manager.
#include "airport/airport_program.h"
#include "screen/platform/terminal/terminal_platform.h"
#include "shell/startup.h"

int main() {
  nvk::TerminalPlatform terminal;
  return nvk::RunProgram(terminal, nvk::AirportProgram());
}
