/*
 * Clears and fills the areas of the search screen shared by lists and prompts. The current screen
 * colours are shared state: ClearListArea and ShowOptionsText leave the list colours set,
 * ClearLegendRows the program's colours.
 */
#include "reports/search_layout.h"

#include "screen/screen_primitives.h"

namespace nvk {

namespace {
// From column 2 these reach column 78, which spares the box sides in columns 1 and 79.
constexpr int LegendBlanks = 77;
const PlacedText OptionsLines[] = {
    {20, 35, " OPTIONS "},
    {21, 10, "Press the SPACE BAR to stop the listing. Press again to start."},
    {22, 10, " After pressing PAUSE (Space Bar) you can ESCape to the menu. "},
};
}  // namespace

void WriteAt(App& app, int row, int col, const std::string& text) { WriteAt(app.pc.screen(), row, col, text); }

void WriteAt(App& app, const PlacedText& text) { WriteAt(app.pc.screen(), text); }

void ClearListArea(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(ListColour, ListBackground);
  for (int row = ListTopRow; row <= ListBottomRow; ++row) s.putText(row, 1, std::string(ScreenCols, ' '), s.currentAttr());
  s.locate(ListTopRow, 1);
  // The label is lost here, so a list has to set its own after this call.
  app.reports.ListLabel.clear();
}

void ClearLegendRows(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  for (int row = LegendFirstRow; row <= LegendFirstRow + 2; ++row) WriteAt(app, row, 2, std::string(LegendBlanks, ' '));
}

void ShowOptionsText(App& app) {
  ClearLegendRows(app);
  for (const PlacedText& line : OptionsLines) WriteAt(app, line);
  app.pc.screen().setColor(ListColour, ListBackground);
}

}  // namespace nvk
