/*
 * Finds out whether the configured printer can be used and tells the user when it cannot.
 * CheckConfiguredPrinter turns the port's name into a number, asks PrinterStatus, and on failure
 * shows the notice before it sets the flag its callers can read.
 */
#include "printer/printer_checks.h"

#include <array>

#include "screen/screen_primitives.h"
#include "screen/timing.h"

namespace nvk {

namespace {

constexpr std::array<const char*, 3> PortNames = {"LPT1:", "LPT2:", "LPT3:"};
constexpr int BlinkOffset = 16;

// The 30 blanks are wider than the 24 characters of the text, so centred on the same row they
// cover it.
const NotReadyNotice ConfiguredNotReady{
    .toneHertz = 100, .toneTicks = 1, .text = {.row = 18, .text = "  Printer is not ready  "}, .seconds = 1,
    .eraseBlanks = 30};

}  // namespace

void ShowNotReadyNotice(Toolkit& tk, const NotReadyNotice& notice) {
  CellScreen& s = tk.pc.screen();
  tk.pc.tone(notice.toneHertz, notice.toneTicks);
  s.setColor(tk.ForeColor + BlinkOffset, tk.BackColor);
  PrintCentered(tk.pc, notice.text);
  // Blinking is turned off before the wait, so the blanks are printed in the normal colours.
  s.setColor(tk.ForeColor, tk.BackColor);
  WaitSeconds(tk, static_cast<int16_t>(notice.seconds));
  PrintCentered(tk.pc, notice.text.row, std::string(static_cast<size_t>(notice.eraseBlanks), ' '));
}

bool PrinterStatus(Platform& pc, int port) {
  // Refused here, so the platform is asked only about ports 1 to 3.
  if (port < 1 || port > 3) return false;
  return pc.printerStatus(port) == printerbit::Ready;
}

void CheckConfiguredPrinter(App& app) {
  PrinterState& p = app.printer;
  p.PrinterNotReady = 0;
  // "LPT2:" gives 2. The match is exact, and a name that matches none leaves the earlier port
  // number in place.
  for (size_t i = 0; i < PortNames.size(); ++i)
    if (app.config.PrinterPort == PortNames[i]) p.PrinterPortNumber = static_cast<int16_t>(i + 1);
  if (PrinterStatus(app.pc, p.PrinterPortNumber)) return;
  ShowNotReadyNotice(app.tk, ConfiguredNotReady);
  p.PrinterNotReady = 1;
}

}  // namespace nvk
