/*
 * Closes a finished list with a framed window of its label, elapsed time, counts and matched
 * share. SearchStatistics reads the clocks and counters in the report state, so they must be set
 * before the call; it then ends the print job and zeroes the counters for the next list.
 */
#include "reports/search_statistics.h"

#include <cfenv>
#include <cmath>

#include "reports/printed_list.h"
#include "reports/printing_switch.h"
#include "reports/search_layout.h"
#include "screen/bwindow/bwindow.h"
#include "screen/elapsed/elapsed.h"
#include "screen/keyboard_input.h"
#include "screen/number_text.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

// The airport program's hold of the finished list, and what replaces it when a key ends it.
const PlacedText Hold{.row = 22, .text = "Press Any Key"};
const PlacedText HoldDone{.row = 22, .text = "Sorting Information"};
constexpr const char* WindowTitle = " Sorting Information ";
constexpr int TextColumn = 27;
// With row2 = 15 the frame's bottom edge falls on row 16, so this prompt overwrites part of it and
// must be printed after the window.
const PlacedText Continue{.row = 16, .text = "[ Any Key to Continue ]"};
constexpr const char* LessThanOne = "less than 1%";

}  // namespace

int PercentShown(long matched, long searched) {
  // Guards the division below.
  if (searched == 0) return 0;
  // 1 of 8 gives 12.5 and shows 12, while 3 of 8 gives 37.5 and shows 38.
  const float ratio = static_cast<float>(matched) / static_cast<float>(searched);
  // The single-precision ratio times 100 exactly, then to the nearest whole
  // number with halves to even (the default rounding mode).
  return static_cast<int>(std::nearbyint(static_cast<double>(ratio) * 100.0));
}

std::string PercentText(long matched, long searched) {
  const int percent = PercentShown(matched, searched);
  // Tests the rounded figure, so 1 of 300 lands here, and so does 0 of 50.
  if (percent < 1 && searched != 0) return LessThanOne;
  return NumberDigits(percent) + " %";
}

void SearchStatistics(App& app) {
  Toolkit& tk = app.tk;
  ReportState& r = app.reports;
  CellScreen& s = app.pc.screen();
  if (app.program.reports.holdListBeforeStatistics) {
    ClearLegendRows(app);
    PrintCentered(app.pc, Hold);
    WaitAnyKey(tk);
    PrintCentered(app.pc, HoldDone);
  }
  std::string elapsed;
  ELAPSED(r.StartClock, r.EndClock, elapsed);
  WindowArgs window{.row1 = 9, .col1 = 20, .row2 = 15, .col2 = 60,
                    .style = 1, .fg = tk.ForeColor, .bg = tk.BackColor,
                    .explode = -1, .shadow = 15, .labelColor = tk.ForeColor, .title = WindowTitle};
  // BWINDOW clears the title, shadow and explode values in its argument, so the struct serves one
  // call.
  BWINDOW(tk, window);
  s.setColor(tk.ForeColor, tk.BackColor);
  WriteAt(app, 10, TextColumn, "Searching " + r.ListLabel + " " + tk.keys.InputText);
  WriteAt(app, 11, TextColumn, "Elapsed Time = " + elapsed);
  WriteAt(app, 12, TextColumn, "Matched Records = " + NumberText(r.MatchedCount));
  WriteAt(app, 13, TextColumn, "Total Searched  = " + NumberText(r.SearchedCount));
  PrintCentered(app.pc, 14, "Represents " + PercentText(r.MatchedCount, r.SearchedCount) + " of Total");
  // A footer still owed must go out before EndPrintJob.
  if (r.ClosingFooterPending == 1) {
    r.ClosingFooterPending = 0;
    PrintPageFooter(app);
  }
  EndPrintJob(app);
  PrintCentered(app.pc, Continue);
  WaitAnyKey(tk);
  // Reset only now, since the window texts above read both counters.
  r.SearchedCount = 0;
  r.MatchedCount = 0;
  if (r.PrintingOn == 1) StopPrinting(app);
}

}  // namespace nvk
