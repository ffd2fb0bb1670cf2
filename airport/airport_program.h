#pragma once
#include "shell/program.h"

namespace nvk {

// The airport data base manager NVADPD1.
const Program& AirportProgram();

}  // namespace nvk
