/*
 * Switches the printing of lists on and off. Switching on goes through a test of port 1, which has
 * the last word on PrintingOn; switching off needs no test.
 */
#include "reports/printing_switch.h"

#include "printer/printer_checks.h"

namespace nvk {

namespace {

const NotReadyNotice FirstNotReady{
    .toneHertz = 500, .toneTicks = 2, .text = {.row = 12, .text = "Your Printer is not ready"}, .seconds = 2,
    .eraseBlanks = 40};

}  // namespace

void CheckFirstPrinter(App& app) {
  app.printer.PrinterPortNumber = 1;
  if (PrinterStatus(app.pc, 1)) {
    app.reports.PrintingOn = 1;
    return;
  }
  ShowNotReadyNotice(app.tk, FirstNotReady);
  app.reports.PrintingOn = 0;
}

void TogglePrinting(App& app) {
  ReportState& r = app.reports;
  r.PrintingOn = static_cast<int16_t>(r.PrintingOn + 1);
  // Off gives 0 + 1 = 1 and leads to the test; on gives 1 + 1 = 2, back to 0.
  if (r.PrintingOn == 2) r.PrintingOn = 0;
  if (r.PrintingOn == 1) {
    CheckFirstPrinter(app);
  } else {
    StopPrinting(app);
  }
}

void StopPrinting(App& app) {
  app.reports.PrintingOn = 0;
  app.reports.ClosingFooterPending = 0;
}

}  // namespace nvk
