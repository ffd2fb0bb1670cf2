#pragma once
#include <string>
#include <vector>

#include "run/app.h"

namespace nvk {

// The nine 58-character lines of the title screen, in code page 437: the suite
// name in large letters and a box holding the program's title.
std::vector<std::string> TitleScreenLines(const std::string& programTitle);
// Shows the title screen for a second and wipes it away.
void ShowTitleScreen(App& app);

}  // namespace nvk
