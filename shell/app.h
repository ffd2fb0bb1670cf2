#pragma once
// The program-wide state of one run: the toolkit's state, the configuration
// values and the copies of the last trapped error.
#include <string>

#include "screen/platform/platform.h"
#include "screen/toolkit.h"
#include "shell/program.h"

namespace nvk {

// Configuration values read from PARM.OVL (the colour pair lives in the toolkit).
struct Configuration {
  std::string ProgramDir;
  std::string AirportDir;
  std::string AircraftDir;
  std::string UserName;
  std::string FirstName;
  std::string PrinterPort;
};

struct ErrorState {
  int ErrorCode = 0;
  int ErrorLocation = 0;
};

struct App {
  App(Platform& platform, const Program& description) : pc(platform), program(description), tk(platform) {}

  Platform& pc;
  const Program& program;
  Toolkit tk;
  Configuration config;
  ErrorState errors;
  uint8_t NormalAttribute = 7;
};

}  // namespace nvk
