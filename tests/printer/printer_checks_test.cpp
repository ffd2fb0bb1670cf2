/*
 * Drives the printer checks on a headless platform whose port status bytes the tests set. A status
 * of exactly 0x90 on a usable port counts as ready; a check that fails sounds a tone, shows a
 * blinking notice for a while and erases it. The configured printer's check reports through
 * PrinterNotReady, the first printer's check through PrintingOn, and the toggle runs the latter
 * when it switches printing on. What the user saw is read back from the platform's recorded
 * screens and tones.
 */
#include "printer/printer_checks.h"

#include <gtest/gtest.h>

#include "airport/airport_program.h"
#include "reports/printing_switch.h"
#include "tests/support/program_run.h"
#include "tests/support/report_fixture.h"

namespace nvk {
namespace {

class PrinterChecks : public ::testing::Test {
 protected:
  // The notices' expected attributes rest on these colours: foreground 15 plus 16 for blinking, on
  // background 1.
  void SetUp() override {
    app.tk.ForeColor = 15;
    app.tk.BackColor = 1;
    app.config.PrinterPort = "LPT1:";
  }
  // The first screen the user saw with the text at (row, col), or null.
  const CellScreen* seen(int row, int col, const std::string& text) const {
    // Searches the recorded screens from the oldest on, because a notice is erased again before
    // the check returns.
    for (const CellScreen& v : pc.views)
      if (ProgramRun::Shows(v, row, col, text)) return &v;
    return nullptr;
  }
  HeadlessPlatform pc;
  App app{pc, AirportProgram()};
};

TEST_F(PrinterChecks, ReadyOnlyAtExactlyNinetyHex) {
  const std::vector<std::pair<uint8_t, bool>> cases = {
      {0x90, true},  {0x91, false}, {0x98, false}, {0xB0, false}, {0xD0, false},
      {0x80, false}, {0x10, false}, {0x00, false}, {0xFF, false},
  };
  for (const auto& [status, ready] : cases) {
    pc.setPrinterStatus(2, status);
    EXPECT_EQ(PrinterStatus(app.pc, 2), ready) << "status " << int(status);
  }
  // Both ports hold the ready byte, so the refusal can come from nothing but the port number.
  pc.setPrinterStatus(0, 0x90);
  pc.setPrinterStatus(4, 0x90);
  EXPECT_FALSE(PrinterStatus(app.pc, 0)) << "port 0 is never ready";
  EXPECT_FALSE(PrinterStatus(app.pc, 4));
}

TEST_F(PrinterChecks, ConfiguredPortNamesOnlyExactDeviceNames) {
  struct Case {
    std::string port;
    int16_t numberBefore;
    int16_t numberAfter;
    int16_t notReady;
  };
  // Port 2 is ready, port 1 is not.
  const std::vector<Case> cases = {
      {"LPT2:", 0, 2, 0},
      {"LPT1:", 2, 1, 1},
      {"lpt2:", 0, 0, 1},  // no match: stays 0, and port 0 is never ready
      {"LPT2", 2, 2, 0},   // no match: the previous port 2 is tested
      {"COM1:", 1, 1, 1},
  };
  // A platform and app of its own for each case, so that no port number or tone is left over from
  // the case before.
  for (const Case& c : cases) {
    HeadlessPlatform p;
    App a(p, AirportProgram());
    p.setPrinterStatus(2, printerbit::Ready);
    a.config.PrinterPort = c.port;
    a.printer.PrinterPortNumber = c.numberBefore;
    CheckConfiguredPrinter(a);
    EXPECT_EQ(a.printer.PrinterPortNumber, c.numberAfter) << c.port;
    EXPECT_EQ(a.printer.PrinterNotReady, c.notReady) << c.port;
    EXPECT_EQ(p.tones.empty(), c.notReady == 0) << c.port;
  }
}

TEST_F(PrinterChecks, ConfiguredPrinterNotReadyNotice) {
  pc.setPrinterStatus(1, 0x98);  // on but out of paper and off line
  const int64_t before = pc.millisecondsOfDay();
  CheckConfiguredPrinter(app);
  EXPECT_EQ(app.printer.PrinterNotReady, 1);
  EXPECT_EQ(pc.tones, (std::vector<Tone>{{100, 1}}));
  const CellScreen* notice = seen(18, 28, "  Printer is not ready  ");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->cell(18, 30).attr, PcAttribute(15 + 16, 1)) << "blinking";
  EXPECT_GE(pc.millisecondsOfDay() - before, 900);
  EXPECT_TRUE(ProgramRun::RowBlank(pc.screen(), 18)) << "erased by 30 blanks";
  // The blink's 16 is gone from the foreground once the notice is over.
  EXPECT_EQ(pc.screen().foreground(), 15);
}

TEST_F(PrinterChecks, FirstPrinterSwitchesPrinting) {
  pc.setPrinterStatus(1, printerbit::Ready);
  CheckFirstPrinter(app);
  EXPECT_EQ(app.reports.PrintingOn, 1);
  EXPECT_TRUE(pc.tones.empty());

  // The ready bits stay set and the time-out bit joins them, which is enough to refuse the
  // printer.
  pc.setPrinterStatus(1, 0x90 | printerbit::TimeOut);
  const int64_t before = pc.millisecondsOfDay();
  CheckFirstPrinter(app);
  EXPECT_EQ(app.reports.PrintingOn, 0);
  EXPECT_EQ(app.printer.PrinterPortNumber, 1);
  EXPECT_EQ(pc.tones, (std::vector<Tone>{{500, 2}}));
  const CellScreen* notice = seen(12, 27, "Your Printer is not ready");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->cell(12, 27).attr, PcAttribute(15 + 16, 1));
  EXPECT_GE(pc.millisecondsOfDay() - before, 1900);
  EXPECT_TRUE(ProgramRun::RowBlank(pc.screen(), 12));
}

TEST_F(PrinterChecks, ToggleTestsWhenSwitchingOnAndNeverSetsTheClosingFooter) {
  pc.setPrinterStatus(1, printerbit::Ready);
  TogglePrinting(app);
  EXPECT_EQ(app.reports.PrintingOn, 1);
  EXPECT_EQ(app.reports.ClosingFooterPending, 0);
  app.reports.ClosingFooterPending = 1;  // as after SHEET PAPER
  TogglePrinting(app);
  EXPECT_EQ(app.reports.PrintingOn, 0);
  EXPECT_EQ(app.reports.ClosingFooterPending, 0) << "switching off clears it";

  // Printing is off here, so this toggle switches on and runs the test. The single tone expected
  // below also shows that the two toggles before it were silent.
  pc.setPrinterStatus(1, 0);
  TogglePrinting(app);
  EXPECT_EQ(app.reports.PrintingOn, 0) << "a printer that is not ready leaves printing off";
  EXPECT_EQ(pc.tones, (std::vector<Tone>{{500, 2}}));
}

}  // namespace
}  // namespace nvk
