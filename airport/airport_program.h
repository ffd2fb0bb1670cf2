#pragma once
#include "run/program.h"

namespace nvk {

// The airport data base manager NVADPD1.
const Program& AirportProgram();

}  // namespace nvk
