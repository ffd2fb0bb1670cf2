/*
 * Checks how a share of records is worded as a percentage, then the whole closing step of a search
 * report: the window with elapsed time and totals, the printed footer, and the clearing of the
 * counters. Each window test builds a headless platform and an App for one program, fills in the
 * same search result through prepare, queues keys and runs SearchStatistics once. It then reads
 * the screen pictures kept at each key wait and the text sent to printer 1.
 */
#include "reports/search_statistics.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "tests/support/program_run.h"
#include "tests/support/report_fixture.h"
#include "tests/support/screen_picture.h"

namespace nvk {
namespace {

TEST(SearchStatistics, PercentText) {
  struct Case {
    long matched, searched;
    std::string text;
  };
  // Nothing matched among 17 reads "less than 1%", while 0 in 0 reads 0 %. The whole-number texts
  // carry a leading blank.
  const std::vector<Case> cases = {
      {45, 100, " 45 %"},
      {1, 8, " 12 %"},            // 12.5 rounds to the even 12
      {3, 8, " 38 %"},            // 37.5 rounds to the even 38
      {1, 200, "less than 1%"},  // 0.005 is just below in single precision
      {1, 100, " 1 %"},
      {0, 17, "less than 1%"},
      {9999, 9999, " 100 %"},
      {0, 0, " 0 %"},             // nothing searched: no ratio, shown as 0
  };
  for (const Case& c : cases) EXPECT_EQ(PercentText(c.matched, c.searched), c.text) << c.matched << " in " << c.searched;
}

// prepare must run after the App is built and before SearchStatistics; a test that needs other
// counts overwrites them afterwards.
class StatisticsWindow : public ::testing::Test {
 protected:
  void prepare(App& app) {
    app.tk.ForeColor = 15;
    app.tk.BackColor = 1;
    app.config.UserName = "Demo Pilot";
    app.reports.ListLabel = "STATE ";
    app.tk.keys.InputText = "MA";
    app.reports.MatchedCount = 3;
    app.reports.SearchedCount = 8;
    // 10 seconds up to midnight plus 65 after it make the 75 seconds shown as 00:01:15.
    app.reports.StartClock = "23:59:50";
    app.reports.EndClock = "00:01:05";
  }
};

TEST_F(StatisticsWindow, AirportHoldsTheListThenShowsTheFigures) {
  HeadlessPlatform pc;
  App app(pc, AirportProgram());
  prepare(app);
  app.reports.PrintingOn = 1;
  // The first key ends the pause before the window appears, the second closes the window.
  pc.type({"x", "y"});
  SearchStatistics(app);
  ASSERT_EQ(pc.atKey.size(), 2u);
  EXPECT_TRUE(ShowsPicture(pc.atKey[0], R"(





















                                Press Any Key



)"));
  // Two blanks before the state (the label ends in one); the time across midnight.
  EXPECT_TRUE(ShowsPicture(pc.atKey[1], R"(







                  ┌[ Sorting Information ]──────────────────┐
                ░░│                                         │
                ░░│       Searching STATE  MA               │
                ░░│       Elapsed Time = 00:01:15           │
                ░░│       Matched Records =  3              │
                ░░│       Total Searched  =  8              │
                ░░│       Represents  38 % of Total         │
                ░░│                                         │
                ░░└────────[ Any Key to Continue ]──────────┘
                ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░




                             Sorting Information



)"));
  // These stood at 3, 8 and 1 before the call, so the zeros show that it cleared them.
  EXPECT_EQ(app.reports.MatchedCount, 0);
  EXPECT_EQ(app.reports.SearchedCount, 0);
  EXPECT_EQ(app.reports.PrintingOn, 0);
  EXPECT_EQ(pc.printed(1), "") << "no closing footer pending";
}

TEST_F(StatisticsWindow, AircraftShowsTheWindowAtOnceAndPrintsTheClosingFooter) {
  HeadlessPlatform pc;
  App app(pc, AircraftProgram());
  prepare(app);
  app.reports.PrintingOn = 1;
  // The airport test prints with PrintingOn alone and gets no footer; with this flag also set, the
  // totals come out between two rules, followed by five empty lines.
  app.reports.ClosingFooterPending = 1;
  pc.type("x");
  SearchStatistics(app);
  ASSERT_EQ(pc.atKey.size(), 1u);
  EXPECT_EQ(ProgramRun::Text(pc.atKey[0], 10, 27, 19), "Searching STATE  MA");
  EXPECT_EQ(PrintedLines(pc.printed(1)),
            (std::vector<std::string>{std::string(80, '_'), Blanks(18) + "Matches Total =  3   |   Total Searched  8",
                                      std::string(80, '_'), "", "", "", "", ""}));
  EXPECT_EQ(pc.printerJobsEnded(1), 1) << "the report's job is ended";
  EXPECT_EQ(app.reports.ClosingFooterPending, 0);
}

TEST_F(StatisticsWindow, NothingSearched) {
  HeadlessPlatform pc;
  App app(pc, AircraftProgram());
  prepare(app);
  app.reports.MatchedCount = 0;
  app.reports.SearchedCount = 0;
  pc.type("x");
  SearchStatistics(app);
  EXPECT_EQ(ProgramRun::Text(pc.atKey[0], 14, 28, 24), "Represents  0 % of Total");
  EXPECT_EQ(pc.printerJobsEnded(1), 0) << "nothing printed, no job";
}

}  // namespace
}  // namespace nvk
