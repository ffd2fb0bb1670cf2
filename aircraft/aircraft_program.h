#pragma once
#include "run/program.h"

namespace nvk {

// The aircraft data base manager NVCDPD1.
const Program& AircraftProgram();

}  // namespace nvk
