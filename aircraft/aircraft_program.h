#pragma once
#include "shell/program.h"

namespace nvk {

// The aircraft data base manager NVCDPD1.
const Program& AircraftProgram();

}  // namespace nvk
