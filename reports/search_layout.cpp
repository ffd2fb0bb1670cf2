#include "reports/search_layout.h"

namespace nvk {

namespace {
constexpr int LegendFirstRow = 20;
constexpr int LegendBlanks = 77;
constexpr int ListColour = 7;
constexpr int ListBackground = 0;
}  // namespace

void WriteAt(App& app, int row, int col, const std::string& text) {
  CellScreen& s = app.pc.screen();
  s.locate(row, col);
  s.print(text);
}

void ClearListArea(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(ListColour, ListBackground);
  for (int row = ListTopRow; row <= ListBottomRow; ++row) s.putText(row, 1, std::string(ScreenCols, ' '), s.currentAttr());
  s.locate(ListTopRow, 1);
  app.reports.ListLabel.clear();
}

void ClearLegendRows(App& app) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  for (int row = LegendFirstRow; row <= LegendFirstRow + 2; ++row) WriteAt(app, row, 2, std::string(LegendBlanks, ' '));
}

void ShowOptionsText(App& app) {
  ClearLegendRows(app);
  WriteAt(app, 20, 35, " OPTIONS ");
  WriteAt(app, 21, 10, "Press the SPACE BAR to stop the listing. Press again to start.");
  WriteAt(app, 22, 10, " After pressing PAUSE (Space Bar) you can ESCape to the menu. ");
  app.pc.screen().setColor(ListColour, ListBackground);
}

}  // namespace nvk
