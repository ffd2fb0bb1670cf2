/*
 * Tests printer ports and keeps the printing switch in the report state. CheckConfiguredPrinter
 * answers through PrinterNotReady, CheckFirstPrinter through PrintingOn. When a test fails, both
 * sound a tone and hold a notice on the screen before they return.
 */
#include "reports/printer_checks.h"

#include <array>

#include "screen/screen_primitives.h"
#include "screen/timing.h"

namespace nvk {

namespace {

constexpr std::array<const char*, 3> PortNames = {"LPT1:", "LPT2:", "LPT3:"};
// Added to the text colour to make it blink: colour 7 becomes 23.
constexpr int BlinkOffset = 16;

constexpr const char* ConfiguredNotReady = "  Printer is not ready  ";
constexpr int ConfiguredNoticeRow = 18;
constexpr int ConfiguredEraseBlanks = 30;
constexpr int ConfiguredToneHertz = 100;
constexpr double ConfiguredToneTicks = 1;
constexpr int ConfiguredWaitSeconds = 1;

constexpr const char* FirstNotReady = "Your Printer is not ready";
constexpr int FirstNoticeRow = 12;
constexpr int FirstEraseBlanks = 40;
constexpr int FirstToneHertz = 500;
constexpr double FirstToneTicks = 2;
constexpr int FirstWaitSeconds = 2;

// A blinking notice centred on a row, held for a few seconds, then blanked.
void ShowNotice(App& app, int row, const char* text, int seconds, int eraseBlanks) {
  CellScreen& s = app.pc.screen();
  s.setColor(app.tk.ForeColor + BlinkOffset, app.tk.BackColor);
  PrintCentered(app.pc, row, text);
  // The normal colours come back before the wait, so that the blanks written after it do not
  // blink.
  s.setColor(app.tk.ForeColor, app.tk.BackColor);
  WaitSeconds(app.tk, static_cast<int16_t>(seconds));
  // The blanks are centred like the notice and must be at least as long: 30 cover the first
  // notice's 24 characters, 40 the other's 25.
  PrintCentered(app.pc, row, std::string(static_cast<size_t>(eraseBlanks), ' '));
}

}  // namespace

bool PrinterStatus(App& app, int port) {
  // Other port numbers are answered here without asking the platform.
  if (port < 1 || port > 3) return false;
  return app.pc.printerStatus(port) == printerbit::Ready;
}

void CheckConfiguredPrinter(App& app) {
  ReportState& r = app.reports;
  r.PrinterNotReady = 0;
  // Index 0 is LPT1:, so the port is the index plus 1. A name that matches none leaves the port
  // number from before.
  for (size_t i = 0; i < PortNames.size(); ++i)
    if (app.config.PrinterPort == PortNames[i]) r.PrinterPortNumber = static_cast<int16_t>(i + 1);
  if (PrinterStatus(app, r.PrinterPortNumber)) return;
  app.pc.tone(ConfiguredToneHertz, ConfiguredToneTicks);
  ShowNotice(app, ConfiguredNoticeRow, ConfiguredNotReady, ConfiguredWaitSeconds, ConfiguredEraseBlanks);
  r.PrinterNotReady = 1;
}

void CheckFirstPrinter(App& app) {
  ReportState& r = app.reports;
  r.PrinterPortNumber = 1;
  if (PrinterStatus(app, 1)) {
    r.PrintingOn = 1;
    return;
  }
  app.pc.tone(FirstToneHertz, FirstToneTicks);
  ShowNotice(app, FirstNoticeRow, FirstNotReady, FirstWaitSeconds, FirstEraseBlanks);
  r.PrintingOn = 0;
}

void TogglePrinting(App& app) {
  ReportState& r = app.reports;
  r.PrintingOn = static_cast<int16_t>(r.PrintingOn + 1);
  // From 1 the sum is 2 and wraps to 0; from 0 it is 1, which the port test then confirms or takes
  // back.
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
