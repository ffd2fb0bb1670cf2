/*
 * Asks where the lists go, sets the printing flags to match and then runs the search screen. The
 * flags are set first because that screen reads PrintingOn for its toggle texts as soon as it
 * opens. A configured printer that is not ready brings the menu back; the other paths leave the
 * function.
 */
#include "reports/report_choice.h"

#include "printer/printer_checks.h"
#include "reports/printing_switch.h"
#include "reports/search_screen.h"
#include "screen/bwindow/bwindow.h"
#include "screen/menu_select.h"
#include "screen/screen_primitives.h"

namespace nvk {

namespace {

constexpr const char* ChoiceTitle = " Report Choice ";
constexpr const char* ScreenOnly = "SCREEN ONLY";
constexpr const char* SheetPaper = "SHEET PAPER";
constexpr const char* MainMenu = "MAIN MENU";

// These values are the positions in MenuItems filled by DrawChoice, which start at 1. MAIN MENU,
// position 3, falls to the default case.
enum Choice { ChooseScreenOnly = 1, ChooseSheetPaper = 2 };

void DrawChoice(App& app) {
  Toolkit& tk = app.tk;
  const ReportDescription& d = app.program.reports;
  WindowArgs window{.row1 = 8, .col1 = 10, .row2 = 16, .col2 = 70,
                    .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                    .explode = -1, .shadow = -1, .labelColor = tk.ForeColor, .title = ChoiceTitle};
  BWINDOW(tk, window);
  if (d.headingWindow) {
    WindowArgs heading{.row1 = 2, .col1 = 2, .row2 = 3, .col2 = 78,
                       .style = 2, .fg = tk.ForeColor, .bg = tk.BackColor,
                       .explode = 0, .shadow = 0, .labelColor = tk.ForeColor, .title = ""};
    BWINDOW(tk, heading);
  }
  app.pc.screen().setColor(tk.ForeColor, tk.BackColor);
  for (const PlacedText& line : d.choiceHeading) PrintCentered(app.pc, line);
  tk.menu.MenuItems[1] = ScreenOnly;
  tk.menu.MenuItems[2] = SheetPaper;
  tk.menu.MenuItems[3] = MainMenu;
  tk.menu.MenuCount = 3;
}

}  // namespace

void ReportChoice(App& app) {
  ReportState& r = app.reports;
  for (;;) {
    // Drawn anew in each pass, as a failed printer test returns here.
    DrawChoice(app);
    MenuSelect(app.tk, app.tk.ForeColor, app.tk.BackColor, app.tk.DateLine);
    switch (app.tk.menu.MenuChoice) {
      case ChooseScreenOnly:
        r.PrintingOn = 0;
        SearchScreen(app);
        return;
      case ChooseSheetPaper:
        CheckConfiguredPrinter(app);
        // Inside the switch this continues the outer loop, so the user can choose again.
        if (app.printer.PrinterNotReady == 1) continue;
        // What lasts from this call is port number 1 and, on failure, the notice having been
        // shown; PrintingOn is set below in either case.
        CheckFirstPrinter(app);
        r.ClosingFooterPending = 1;
        r.PrintingOn = 1;  // also when port 1 has just failed its test
        SearchScreen(app);
        return;
      default:
        return;
    }
  }
}

}  // namespace nvk
