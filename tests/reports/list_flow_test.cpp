// Whole lists through the report choice and the search screen: pausing and
// abandoning, the printed pages of a list and of a search, a printer that
// fails part-way, and the aircraft program's searches.
#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "reports/report_choice.h"
#include "reports/search_screen.h"
#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "tests/reports/printed_pages.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/screen_picture.h"
#include "tests/support/search_run.h"

namespace nvk {
namespace {

using Row = ProgramRun;

// Two digits keep the order of the texts the same as the order of the numbers up to 99: FIELD 09
// sorts before FIELD 10, which FIELD 9 would not.
std::string Name(int i) {
  char name[24];
  std::snprintf(name, sizeof name, "FIELD %02d", i);
  return name;
}

// count airports named FIELD 01 and on, numbers 2 and on, all under F, in
// reverse order in the index so the sort has work to do.
void AddFields(SearchRun& run, int count) {
  for (int i = count; i >= 1; --i)
    run.add(static_cast<int16_t>(i + 1), {{airport_field::AirportName, Name(i)}, {airport_field::State, "MA"},
                                           {airport_field::Altitude, "20"}, {airport_field::ActiveRunway, "4R"},
                                           {airport_field::VorName, "BOSTON"}, {airport_field::VorFrequency, "112.7"},
                                           {airport_field::AtisFrequency, "135.0"}});
}

// The line a printed list must hold for the record AddFields makes of i, whose record number is i
// + 1. The number with a blank on both sides is filled up to 8 characters, so the name starts in
// the same column whatever the digits: for i = 1 " 2 " gets 5 blanks, for i = 9 " 10 " gets 4. The
// state, altitude, runway, VOR and ATIS texts repeat the values in AddFields and must change
// together with them.
std::string PrintedLine(int i) {
  std::string number = " " + std::to_string(i + 1) + " ";
  std::string name = Name(i);
  name.resize(20, ' ');
  return " " + number + Blanks(8 - static_cast<int>(number.size())) + name + "  MA" + Blanks(4) + "20   " +
         Blanks(2) + "4R    " + "BOSTON  " + Blanks(4) + "112.7 " + Blanks(3) + "135.0 ";
}

// Gives the 8 lines of a footer, with the totals centred on 80 columns. The column counts from 1,
// hence one blank less: totals of 44 characters give (80 - 44) / 2 = 18 and so 17 blanks.
std::vector<std::string> Footer(const std::string& totals) {
  const int column = (80 - static_cast<int>(totals.size())) / 2;
  return {PrintedRule, Blanks(column - 1) + totals, PrintedRule, "", "", "", "", ""};
}

// Keys typed once a list is over: they come only after more empty polls than
// a list of these tests polls, so no scan takes them for a pause.
void AfterList(SearchRun& run, std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) run.pc.typeAfterPolls(key, 200);
}

// Goes through the recorded screens from the last one back, so a run with several lists gives its
// latest statistics window. The closing prompt may start in column 28, as in the aircraft
// program's window pictured below, or in column 29. The result refers into run.pc.atKey, so run
// must outlive it and read no further keys while it is in use. Without such a window it throws,
// which fails the test at once instead of comparing some other screen.
const CellScreen& StatisticsScreen(const SearchRun& run) {
  // The screen at the key that closes the statistics window.
  for (size_t i = run.pc.atKey.size(); i-- > 0;)
    if (ProgramRun::Shows(run.pc.atKey[i], 16, 29, "[ Any Key to Continue ]") ||
        ProgramRun::Shows(run.pc.atKey[i], 16, 28, "[ Any Key to Continue ]"))
      return run.pc.atKey[i];
  throw std::runtime_error("no statistics window was shown");
}

// Fills with blanks up to the width; a longer text is cut to it.
std::string Padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// The 22 characters from column 27 of a row in the statistics window: row 12 holds the matched
// count, row 13 the searched count.
std::string Figure(const CellScreen& s, int row) { return ProgramRun::Text(s, row, 27, 22); }

// Runs a list of 30 records, sends the first key while the scan is polling and the others straight
// after it, then reads from the statistics window how far the list got. A resumed list must reach
// 30; an abandoned one keeps the counts it had when it was paused.
TEST(ListPause, PauseResumeAndAbandon) {
  struct Case {
    const char* what;
    bool search;  // F2 over state MA rather than F1
    std::vector<std::string> keys;  // the first after 5 empty polls, the rest at once
    std::string matched, searched;
  };
  // The sixth record's poll finds the key: F1 has shown it, a search has read
  // it but not yet counted it.
  const std::vector<Case> cases = {
      {"space pauses, space resumes", false, {" ", " "}, "Matched Records =  30 ", "Total Searched  =  30 "},
      {"space pauses, Escape abandons", false, {" ", Esc}, "Matched Records =  6 ", "Total Searched  =  6 "},
      {"Escape only pauses, the second abandons", false, {Esc, Esc}, "Matched Records =  6 ",
       "Total Searched  =  6 "},
      {"an abandoned search does not count the record being read", true, {" ", Esc}, "Matched Records =  5 ",
       "Total Searched  =  5 "},
  };
  for (const Case& c : cases) {
    SearchRun run(AirportProgram());
    AddFields(run, 30);
    // All 30 records are in state MA, so the search matches whatever it reads and its two counts
    // stay equal, like those of F1.
    if (c.search) {
      run.pc.type(F2);
      run.pc.typeText("MA");
      run.pc.type(Enter);
    } else {
      run.pc.type(F1);
    }
    // Five polls come back empty, one for each of the first five records, and the sixth finds the
    // key.
    run.pc.typeAfterPolls(c.keys[0], 5);
    for (size_t i = 1; i < c.keys.size(); ++i) run.pc.type(c.keys[i]);
    // The airport program holds the finished list until a key is pressed: x ends that, y closes
    // the statistics window and Escape leaves the search screen.
    AfterList(run, {"x", "y", Esc});
    // Counted before the search screen opens anything, so an index left open by an abandoned list
    // shows up as a higher count afterwards.
    const size_t descriptors = OpenDescriptors();
    SearchScreen(run.app);
    const CellScreen& stats = StatisticsScreen(run);
    // The expected text ends in the blank after the figure, so a count of 6 cannot pass for 60
    // although just the start of the row is compared.
    EXPECT_EQ(Figure(stats, 12).substr(0, c.matched.size()), c.matched) << c.what;
    EXPECT_EQ(Figure(stats, 13).substr(0, c.searched.size()), c.searched) << c.what;
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.what << ": the letter index is closed";
    // Abandoning a list must not leave the abort mark set, or it would still stand when the next
    // scan starts.
    EXPECT_FALSE(run.app.store.ScanAborted) << c.what;
  }
}

TEST(ListPause, OptionsTextWhileTheListRuns) {
  SearchRun run(AirportProgram());
  AddFields(run, 3);
  run.pc.type(F1);
  // One empty poll lets the list begin; the pause then falls inside its three records, while the
  // options text is on the screen.
  run.pc.typeAfterPolls(" ", 1);
  run.pc.type({" ", "x", "y", Esc});
  SearchScreen(run.app);
  const CellScreen& paused = run.pc.atKey.at(2);  // the key that resumes
  EXPECT_EQ(Row::Text(paused, 20, 35, 9), " OPTIONS ");
  EXPECT_EQ(Row::Text(paused, 21, 10, 62), "Press the SPACE BAR to stop the listing. Press again to start.");
  EXPECT_EQ(Row::Text(paused, 22, 10, 62), " After pressing PAUSE (Space Bar) you can ESCape to the menu. ");
  // While a list runs, scrolling is confined to rows 7 to 18, which keeps the headings above and
  // the options text below in place.
  EXPECT_EQ(paused.regionTop(), 7);
  EXPECT_EQ(paused.regionBottom(), 18);
  EXPECT_EQ(run.pc.screen().regionBottom(), 24) << "rows 1 to 24 again after the list";
}

// Runs whole lists with a ready printer on port 1 and compares what that port received. The tests
// go in through the report choice, where key 2 is SHEET PAPER: that is what switches printing on
// and makes a closing footer due.
class PrintedLists : public ::testing::Test {
 protected:
  void SetUp() override {
    run.pc.setPrinterStatus(1, printerbit::Ready);
    run.pc.setDate(1, 5, 2026);
  }
  std::vector<std::string> printed() const { return PrintedLines(run.pc.printed(1)); }
  SearchRun run{AirportProgram()};
};

// Fifty records fill a page exactly: 8 header lines, 50 records and 8 footer lines make 66. The
// page footer comes with the fiftieth record, before the list knows that it has ended, so the
// closing footer repeats the same totals right after it.
TEST_F(PrintedLists, FiftyRecordsOnSheetPaper) {
  AddFields(run, 50);
  run.pc.type({"2", F1});
  AfterList(run, {"x", "y", Esc});
  ReportChoice(run.app);
  std::vector<std::string> expected = AirportPageHeader("LISTING ALL ", 1);
  for (int i = 1; i <= 50; ++i) expected.push_back(PrintedLine(i));
  // The page footer counts all 50 records of its page.
  Append(expected, Footer("Matches Total =  50   |   Total Searched  50"));
  Append(expected, Footer("Matches Total =  50   |   Total Searched  50"));  // the closing footer
  EXPECT_EQ(printed(), expected);
  EXPECT_EQ(run.pc.printed(1).find('\f'), std::string::npos) << "no form feed after the full listing";
  // Both footers and the whole list belong to one print job, which must be ended once and not be
  // left open.
  EXPECT_EQ(run.pc.printerJobsEnded(1), 1);
  EXPECT_EQ(run.app.reports.PrintingOn, 0) << "the statistics window switched printing off";
}

// One record more than a page holds. Page one takes 66 lines, then page two has its 8 header
// lines, the single record and the 8 lines of the closing footer: 83 in all. Page two is not full,
// so it gets no page footer of its own.
TEST_F(PrintedLists, FiftyOneRecordsStartPageTwo) {
  AddFields(run, 51);
  run.pc.type({"2", F1});
  AfterList(run, {"x", "y", Esc});
  ReportChoice(run.app);
  const std::vector<std::string> lines = printed();
  // Must stop the test when it fails, since the ranges and the index below reach into these lines.
  ASSERT_EQ(lines.size(), 66u + 8u + 1u + 8u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 66, lines.begin() + 74), AirportPageHeader("LISTING ALL ", 2));
  EXPECT_EQ(lines[74], PrintedLine(51));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 75, lines.end()),
            Footer("Matches Total =  51   |   Total Searched  51"));
}

// No record is printed, so there is no page header either: the output starts with the form feed
// that ends a search. The raw text is compared here, which also pins the carriage return and line
// feed after the form feed and after each footer line.
TEST_F(PrintedLists, SearchWithoutMatchPrintsFormFeedAndClosingFooter) {
  AddFields(run, 3);
  run.pc.type({"2", F2, "Z", "Z", Enter, "x", "y", Esc});
  ReportChoice(run.app);
  std::string expected = "\f\r\n";
  for (const std::string& line : Footer("Matches Total =  0   |   Total Searched  3")) expected += line + "\r\n";
  EXPECT_EQ(run.pc.printed(1), expected);
}

// A search ends its page with a form feed where a full listing has none, and the closing footer
// follows on the new page.
TEST_F(PrintedLists, SearchWithMatchesEndsWithFormFeedThenClosingFooter) {
  AddFields(run, 2);
  run.pc.type({"2", F2, "M", "A", Enter, "x", "y", Esc});
  ReportChoice(run.app);
  std::vector<std::string> expected = AirportPageHeader("STATE  MA", 1);
  // A search lists in the order of the letter index (FIELD 02 was filed first).
  expected.push_back(PrintedLine(2));
  expected.push_back(PrintedLine(1));
  expected.push_back("\f");
  Append(expected, Footer("Matches Total =  2   |   Total Searched  2"));
  EXPECT_EQ(printed(), expected);
}

TEST_F(PrintedLists, AbandonedSearchStillEndsWithFormFeed) {
  AddFields(run, 30);
  run.pc.type({"2", F2, "M", "A", Enter});
  run.pc.typeAfterPolls(" ", 5);
  run.pc.type(Esc);
  AfterList(run, {"x", "y", Esc});
  // The pause key is found while the sixth record is being read, and Escape then gives the list up
  // before that record is counted or printed.
  ReportChoice(run.app);
  const std::vector<std::string> lines = printed();
  // Header, the 5 records counted before the sixth was read, form feed, closing footer.
  ASSERT_EQ(lines.size(), 8u + 5u + 1u + 8u);
  EXPECT_EQ(lines[13], "\f");
  EXPECT_EQ(lines[15], Blanks(18) + "Matches Total =  5   |   Total Searched  5");
}

// Closing the first statistics window switches printing off, so the second F1 lists on the screen
// alone. The 18 lines are the first list's header, its two records and its closing footer.
TEST_F(PrintedLists, SecondListAfterSheetPaperPrintsNothing) {
  AddFields(run, 2);
  run.pc.type({"2", F1, "x", "y", F1, "x", "y", Esc});
  ReportChoice(run.app);
  EXPECT_EQ(printed().size(), 8u + 2u + 8u) << "only the first list is printed";
}

TEST_F(PrintedLists, PrinterFailingPartWayCostsOnlyThoseLines) {
  AddFields(run, 50);
  // The 8 header lines are writes 1 to 8, so record n is write n + 8: writes 20 to 29 are records
  // 12 to 21.
  run.pc.failWrites(20, 29, err::DeviceTimeout);  // record lines 12 to 21
  run.pc.type({"2", F1});
  AfterList(run, {"x", "y", Esc});
  ReportChoice(run.app);
  std::vector<std::string> expected = AirportPageHeader("LISTING ALL ", 1);
  // The ten lost lines are not printed again later, yet they still count towards the page and the
  // totals: the page footer comes after record 50 as usual and says 50.
  for (int i = 1; i <= 50; ++i)
    if (i < 12 || i > 21) expected.push_back(PrintedLine(i));
  Append(expected, Footer("Matches Total =  50   |   Total Searched  50"));
  Append(expected, Footer("Matches Total =  50   |   Total Searched  50"));
  EXPECT_EQ(printed(), expected);
  const CellScreen& stats = StatisticsScreen(run);
  EXPECT_EQ(Figure(stats, 12).substr(0, 22), "Matched Records =  50 ") << "the list went on";
  // The device errors were dealt with on the way; none may be left for later code to find.
  EXPECT_EQ(run.app.errors.ErrorCode, 0);
}

// SEARCH RECORDS from the main menu: the window over the cleared screen, the
// airport program's heading line or the aircraft program's heading window,
// the menu's clock, date and title line.
TEST(ReportChoiceWindow, AirportAndAircraftVariants) {
  // The main menus differ in length, so EXIT TO DOS is item 6 in the airport program and item 7 in
  // the aircraft program.
  struct Case {
    const Program& program;
    std::string exitKey;
    const char* picture;
  };
  const Case cases[] = {{AirportProgram(), "6", R"(
                       SEARCH SCREEN REPORT PREPARATION
    1:05:10 PM                                             FEBRUARY  29, 2028




        ╔[ Report Choice ]════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║               Use ↑ ↓ to select ◄──┘ Choose                 ║
      ░░║                                                             ║
      ░░║                     1  SCREEN ONLY                          ║
      ░░║                     2  SHEET PAPER                          ║
      ░░║                     3  MAIN MENU                            ║
      ░░║                                                             ║
      ░░║                                                             ║
      ░░║                                                             ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░




          NV-KIT Flight Simulator Navigation Kit - Airport Data Base


)"},
                        {AircraftProgram(), "7", R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║   1:05:10 PM                 NV-KIT AIRCRAFT             FEBRUARY  29, 2028 ║
║                      Search Screen REPORT Preparation                       ║
╚═════════════════════════════════════════════════════════════════════════════╝


        ╔[ Report Choice ]════════════════════════════════════════════╗
      ░░║                                                             ║
      ░░║               Use ↑ ↓ to select ◄──┘ Choose                 ║
      ░░║                                                             ║
      ░░║                     1  SCREEN ONLY                          ║
      ░░║                     2  SHEET PAPER                          ║
      ░░║                     3  MAIN MENU                            ║
      ░░║                                                             ║
      ░░║                                                             ║
      ░░║                                                             ║
      ░░╚═════════════════════════════════════════════════════════════╝
      ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░





         NV-KIT Flight Simulator Navigation Kit - Aircraft Data Base

)"}};
  for (const Case& c : cases) {
    ProgramRun run;
    run.writeParm();
    // The pictures show 1:05:10 PM, one second past the time set here: the headless clock has
    // moved on by the time the window waits for its key.
    run.pc.setClock(13, 5, 9, 2, 29, 2028);
    run.pc.type({"2", "3", c.exitKey});  // SEARCH RECORDS, MAIN MENU, EXIT TO DOS
    ASSERT_EQ(run.run(c.program), 0);
    // Screen 0 is the main menu at the key 2; screen 1 is the choice window as it stood when 3 was
    // read.
    EXPECT_TRUE(ShowsPicture(run.pc.atKey.at(1), c.picture)) << c.program.titleScreenTitle;
  }
}

// SHEET PAPER tests two printers, with different results. A configured port that is not ready
// refuses the choice and offers the window again. Once that port has passed, port 1 is tested too,
// but its failure merely shows the second notice and the search screen opens with printing on.
TEST(ReportChoiceWindow, SheetPaperChecksBothPrinters) {
  {
    // The configured port is not ready: the notice, then the choice again.
    SearchRun run(AirportProgram());
    run.pc.type({"2", "3"});
    ReportChoice(run.app);
    EXPECT_NE(run.firstView(18, 28, "  Printer is not ready  "), nullptr);
    EXPECT_EQ(run.pc.atKey.size(), 2u) << "the window was offered again";
    // The refused choice must not leave a closing footer due, or a later list could print one.
    EXPECT_EQ(run.app.reports.ClosingFooterPending, 0);
  }
  {
    // The configured LPT2 is ready, port 1 is not: printing is on nevertheless.
    SearchRun run(AircraftProgram());
    run.app.config.PrinterPort = "LPT2:";
    run.pc.setPrinterStatus(2, printerbit::Ready);
    run.pc.type({"2", Esc});
    ReportChoice(run.app);
    EXPECT_EQ(run.firstView(18, 28, "  Printer is not ready  "), nullptr);
    EXPECT_NE(run.firstView(12, 27, "Your Printer is not ready"), nullptr);
    // The search screen as it stood when Escape was read, with its header showing printing as on.
    const CellScreen& s = run.pc.atKey.at(1);
    EXPECT_EQ(Row::Text(s, 2, 42, 21), "Press P to Toggle Off");
    EXPECT_EQ(Row::Text(s, 2, 76, 3), "ON ");
    EXPECT_EQ(run.app.reports.PrintingOn, 0) << "Escape switched it off";
    EXPECT_EQ(run.app.reports.ClosingFooterPending, 0);
  }
}

// Searches over four aircraft picked for their near misses: CESSNA and CESSNA AIRCRAFT differ
// after a common start, and engine texts 2 and 2T share their first character. CESSNA 172 and
// CARAVAN are both filed under C, in the reverse of their sorted order.
class AircraftSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace aircraft_field;
    const std::vector<std::tuple<int16_t, std::string, std::string, std::string>> planes = {
        {3, "CESSNA 172", "1", "CESSNA"},
        {4, "BARON", "2", "BEECH"},
        {5, "CARAVAN", "1", "CESSNA AIRCRAFT"},
        {6, "KING AIR", "2T", "BEECH"},
    };
    for (const auto& [number, name, engines, maker] : planes)
      run.add(number, {{AircraftName, name}, {Engines, engines}, {Manufacturer, maker}, {YearBuilt, "1979"},
                       {Smoh, "350"}});
  }
  // The record numbers in the list area, rows 7 to 18, from top to bottom. It can be used on a
  // screen with the statistics window open, because that window and its shadow begin at column 17
  // and leave the five number columns uncovered.
  static std::vector<std::string> ListNumbers(const CellScreen& s) {
    std::vector<std::string> numbers;
    for (int r = 7; r <= 18; ++r)
      if (ProgramRun::Text(s, r, 1, 5) != "     ") numbers.push_back(ProgramRun::Text(s, r, 1, 5));
    return numbers;
  }
  SearchRun run{AircraftProgram()};
};

// A single C is refused with a tone and the prompt stays for another text. The name is then typed
// in lower case and still finds record 3, stored in capitals, while CARAVAN's maker, CESSNA
// AIRCRAFT, does not match.
TEST_F(AircraftSearch, ManufacturerNeedsTheWholeNameAndOneCharacterIsRefused) {
  run.pc.type({F2, "C", Enter});
  run.pc.typeText("cessna");
  run.pc.type({Enter, "y", Esc});
  SearchScreen(run.app);
  const CellScreen& prompt = run.pc.atKey.at(1);
  EXPECT_EQ(Row::Text(prompt, 2, 42, 22), "     MANUFACTURER     ");
  EXPECT_EQ(Row::Text(prompt, 22, 10, 21), "Enter NAME to search ");
  EXPECT_EQ(run.pc.tones.at(1), (Tone{100, 1}));
  // Keys count from 0: F2, C and Enter are 0 to 2, the six letters 3 to 8, Enter is 9, and y,
  // which closes the statistics window, is 10.
  const CellScreen& stats = run.pc.atKey.at(10);
  EXPECT_EQ(ListNumbers(stats), (std::vector<std::string>{"    3"})) << "CESSNA AIRCRAFT is another maker";
  EXPECT_EQ(Row::Text(stats, 10, 27, 30), "Searching MANUFACTURER  CESSNA");
  EXPECT_NE(Row::Row(stats, 24).find(" Searching MFGRS For  CESSNA"), std::string::npos);
  EXPECT_EQ(Row::Text(stats, 4, 4, 12), "#   AIRCRAFT");
  // Row 18 is empty because the list moves up after each line, which leaves its last line on row
  // 17.
  EXPECT_EQ(Row::Text(stats, 18, 1, 5), "     ");
}

// Typing 2x finds both 2 and 2T: the x plays no part, since just the first character of each side
// is compared.
TEST_F(AircraftSearch, EngineClassComparesOneCharacter) {
  run.pc.type(F3);
  run.pc.typeText("2x ");
  run.pc.type({Enter, "y", Esc});
  SearchScreen(run.app);
  // F3 is key 0, the three typed characters are 1 to 3, Enter is 4 and y is 5.
  const CellScreen& stats = run.pc.atKey.at(5);
  EXPECT_EQ(ListNumbers(stats), (std::vector<std::string>{"    4", "    6"}));
  EXPECT_EQ(Row::Text(stats, 10, 27, 23), "Searching ENGINE CLASS ");
  EXPECT_EQ(Row::Text(run.pc.atKey.at(1), 22, 10, 32), "Enter number engines to search  ");
  EXPECT_EQ(Row::Text(run.pc.atKey.at(1), 2, 42, 22), "    BY ENGINE CLASS   ");
  EXPECT_EQ(Row::Text(stats, 12, 27, 21), "Matched Records =  2 ");
}

TEST_F(AircraftSearch, BlankEngineClassMatchesNothing) {
  // Blanks only: once its trailing blanks are gone the value is empty, and
  // no first character of Engines equals an empty text.
  run.pc.type(F3);
  run.pc.typeText("   ");
  run.pc.type({Enter, "y", Esc});
  SearchScreen(run.app);
  const CellScreen& stats = StatisticsScreen(run);
  EXPECT_EQ(ListNumbers(stats), std::vector<std::string>{});
  EXPECT_EQ(Row::Text(stats, 12, 27, 21), "Matched Records =  0 ");
  // All four records were read, so the empty list comes from the comparison and not from a search
  // that never ran.
  EXPECT_EQ(Row::Text(stats, 13, 27, 21), "Total Searched  =  4 ");
}

TEST_F(AircraftSearch, ScreenAndStatisticsWindow) {
  run.pc.type({F1, "y", Esc});
  SearchScreen(run.app);
  // F1, y and Escape are the keys read: unlike the airport program, this one asks for no key
  // between the list and its statistics window.
  ASSERT_EQ(run.pc.atKey.size(), 3u);
  EXPECT_TRUE(ShowsPicture(run.pc.atKey[0], R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║ SEARCH RECORDS   ↓  CHOOSE KEY BELOW   Press P to Toggle On    PRINTER   OFF║
╚═════════════════════════════════════════════════════════════════════════════╝
   #   AIRCRAFT         ENGINES   MANUFACTURER   YEAR    SMOH
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄













╔═════════════════════════════════════════════════════════════════════════════╗
║                          F1 = LIST ALPHABETICALLY                           ║
║                          F2 = LIST BY MANUFACTURER                          ║
║                          F3 = LIST BY # ENGINES                             ║
║                                                                             ║
║                            Press ESCape To Exit                             ║
╚═════════════════════════════════════════════════════════════════════════════╝
)"));
  // No held list: the window comes at once, over the list and the options
  // text; the list lines run on under it and past its right frame.
  EXPECT_TRUE(ShowsPicture(run.pc.atKey[1], R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║ SEARCH RECORDS   ↓  CHOOSE KEY BELOW   Press P to Toggle On    PRINTER   OFF║
╚═════════════════════════════════════════════════════════════════════════════╝
   #   AIRCRAFT         ENGINES   MANUFACTURER   YEAR    SMOH
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄


                  ┌[ Sorting Information ]──────────────────┐
                ░░│                                         │
                ░░│       Searching LISTING ALL             │
                ░░│       Elapsed Time = 00:00:00           │
                ░░│       Matched Records =  4              │
                ░░│       Total Searched  =  4              │
    4 BARON     ░░│       Represents  100 % of Total        │0
    5 CARAVAN   ░░│                                         │0
    3 CESSNA 172░░└────────[ Any Key to Continue ]──────────┘0
    6 KING AIR  ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░350

╔═════════════════════════════════════════════════════════════════════════════╗
║                                  OPTIONS                                    ║
║        Press the SPACE BAR to stop the listing. Press again to start.       ║
║         After pressing PAUSE (Space Bar) you can ESCape to the menu.        ║
║                                                                             ║
║                            Press ESCape To Exit                             ║
╚═════════════════════════════════════════════════════════════════════════════╝
)"));
}

TEST_F(AircraftSearch, ScreenLine) {
  run.pc.type({F1, "y", Esc});
  SearchScreen(run.app);
  // The list as it stood after its last line, before the statistics window.
  const CellScreen* listed = run.firstView(17, 1, "    6 KING AIR");
  ASSERT_NE(listed, nullptr);
  // The columns add up to 64 characters: 6 for the number, 20 + 1 for the name, 2 + 5 for the
  // engines, 15 + 2 for the maker, 4 + 4 for the year and 5 for the last figure. The other 16
  // columns of the row must be blank.
  const std::string kingAir = "    6 " + Padded("KING AIR", 20) + " " + "2T" + Blanks(5) + Padded("BEECH", 15) +
                              Blanks(2) + "1979" + Blanks(4) + "350  ";
  EXPECT_EQ(Row::Text(*listed, 17, 1, 80), kingAir + Blanks(80 - static_cast<int>(kingAir.size())));
  EXPECT_EQ(Row::Text(*listed, 14, 1, 11), "    4 BARON");
  // CARAVAN was added after CESSNA 172 and stands before it here, which shows that the list sorts
  // the names within a letter.
  EXPECT_EQ(Row::Text(*listed, 15, 1, 13), "    5 CARAVAN");
  EXPECT_EQ(Row::Text(*listed, 16, 1, 16), "    3 CESSNA 172");
}

TEST_F(AircraftSearch, MissingDataFileLeavesTheSearchScreenWhole) {
  // The letter indexes list four records but AIRCRAFT.DAT is gone: the record
  // store's message clears the screen during the list, and the search screen
  // after it has its header, headings and rule again, not just its legend.
  std::filesystem::remove(run.dir.path() / "DB" / "AIRCRAFT.DAT");
  run.pc.type({F1, "y", Esc});
  SearchScreen(run.app);
  EXPECT_NE(run.firstView(12, 19, "Your AIRCRAFT directory PATH is incorrect."), nullptr);
  const CellScreen& after = run.pc.atKey.back();  // the key read after the list
  // The header's toggle text starts in column 43 here, one further right than on the screen as
  // first opened, where it starts in column 42. The two expected texts differ on purpose and
  // cannot be shared.
  EXPECT_EQ(Row::Row(after, 2), "║ SEARCH RECORDS   ↓  CHOOSE KEY BELOW    Press P to Toggle On   PRINTER   OFF║");
  EXPECT_EQ(Row::Row(after, 4), "   #   AIRCRAFT         ENGINES   MANUFACTURER   YEAR    SMOH");
  EXPECT_EQ(Row::Text(after, 5, 1, 1), "▄");
  // The colours are checked as well, because the message was drawn over the same screen and the
  // header must come back in 15 on 1.
  EXPECT_EQ(after.cell(2, 2).attr, PcAttribute(15, 1));
  EXPECT_EQ(Row::Text(after, 20, 1, 1), "║");
}

// Goes the whole way from the main menu and back with a directory that holds no records: 2 opens
// the choice, 1 takes SCREEN ONLY, F1 lists, x and y pass the held list and the statistics window,
// Escape returns and 6 exits.
TEST(SearchRecordsMenu, MainMenuOpensTheReportChoiceAndComesBack) {
  ProgramRun run;
  run.writeParm();
  std::filesystem::create_directories(run.dir.path() / "AIRPORT");
  run.pc.type({"2", "1", F1, "x", "y", Esc, "6"});
  ASSERT_EQ(run.run(AirportProgram()), 0);
  EXPECT_NE(run.firstViewWith(2, 2, " SEARCH RECORDS "), nullptr);
  // The statistics window as it stood at y, key 4 counted from 0.
  const CellScreen& stats = run.pc.atKey.at(4);
  EXPECT_EQ(ProgramRun::Text(stats, 12, 27, 21), "Matched Records =  0 ") << "an empty data base";
  EXPECT_EQ(ProgramRun::Text(stats, 13, 27, 21), "Total Searched  =  0 ");
  // With no records at all the share is 0 of 0, which must be shown as 0 and not end in a division
  // by zero.
  EXPECT_NE(ProgramRun::Row(stats, 14).find("Represents  0 % of Total"), std::string::npos);
  EXPECT_NE(ProgramRun::Row(run.pc.atKey.at(6), 12).find("SEARCH RECORDS"), std::string::npos) << "the main menu again";
}

}  // namespace
}  // namespace nvk
