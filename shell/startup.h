#pragma once
// Start-up and end of both programs.
#include "run/app.h"
#include "run/program.h"
#include "screen/platform/platform.h"

namespace nvk {

// Runs the program from start-up to its end and returns the process's exit
// status: 0 after EXIT TO DOS or the missing-configuration message, non-zero
// after the fatal-error screen.
int RunProgram(Platform& pc, const Program& program);

// Start-up's tables: lock indicators, month lengths and names, menu title line.
void FillSharedTables(App& app);

}  // namespace nvk
