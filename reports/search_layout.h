#pragma once
// The parts of the search screen that the lists, the prompts and the
// statistics window share.
#include <string>

#include "run/app.h"
#include "screen/placed_text.h"

namespace nvk {

void ClearListArea(App& app);      // rows 7 to 18 in light grey on black; empties ListLabel
void ClearLegendRows(App& app);    // rows 20 to 22 inside the bottom box
void ShowOptionsText(App& app);    // what the keys do while a list runs
void WriteAt(App& app, int row, int col, const std::string& text);  // cursor output, current colours
void WriteAt(App& app, const PlacedText& text);

constexpr int ListTopRow = 7;
constexpr int ListBottomRow = 18;
constexpr int ListColour = 7;      // light grey
constexpr int ListBackground = 0;  // on black
constexpr int LegendFirstRow = 20;
// The tone of a refused key or search value.
constexpr int RefusalHertz = 100;
constexpr double RefusalTicks = 1;

}  // namespace nvk
