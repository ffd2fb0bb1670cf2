/*
 * Checks the bytes that reach the simulated printer, from the column rules of PrinterOutput up to
 * whole listing pages of the airport and aircraft programs. The paged tests pass records through
 * PrintListLine, which puts a header before the first record of a page and a footer after the
 * fiftieth, and compare the captured output with lines composed by hand. ListRecords raises the
 * search counters before it prints, because the footer takes its totals from them. Two tests make
 * chosen printer writes fail, to separate a device error, which costs single lines, from an error
 * that ends the listing.
 */
#include "reports/printed_list.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "printer/printer_output.h"
#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "tests/reports/printed_pages.h"
#include "tests/support/report_fixture.h"

namespace nvk {
namespace {

// Eight lines, so that 8 header lines, 50 records and this footer fill a page of 66. The five
// empty lines bring the paper to the next page.
std::vector<std::string> Footer(const std::string& totals) {
  return {PrintedRule, totals, PrintedRule, "", "", "", "", ""};
}

std::string AirportName(int i) { return "FIELD " + std::to_string(i); }

// Record i of the fixture: its line as printed, composed column by column.
std::string AirportLine(int i) {
  // The number has a blank for its sign and one behind it. Record 7 gives 3 characters and 5
  // blanks of filling, record 50 gives 4 and 4, so the name starts at column 10 either way.
  std::string number = " " + std::to_string(i) + " ";
  std::string name = AirportName(i);
  name.resize(20, ' ');
  // The VOR name is cut to 8 characters: the fixture's BOSTON VOR prints as BOSTON V. The line
  // comes to 77 columns, short of the 80 that would end it early and add an empty line.
  return " " + number + Blanks(9 - 1 - static_cast<int>(number.size())) + name + " " + " " + "MA" + Blanks(4) +
         "20   " + Blanks(2) + "4R    " + "BOSTON V" + Blanks(4) + "112.7 " + Blanks(3) + "135.0 ";
}

class PrintedList : public ::testing::Test {
 protected:
  // Date and user name must agree with the text fixed in AirportPageHeader.
  void SetUp() override {
    app.config.UserName = "Demo Pilot";
    pc.setDate(1, 5, 2026);
    app.reports.PrintingOn = 1;
    app.reports.ListLabel = "LISTING ALL";
  }
  // The listing's part: counters raised, then the printed line.
  void ListRecords(int count) {
    // Numbers start at 1 on a call, while the counters in app go on from their last values, so a
    // second call would repeat records but not totals.
    for (int i = 1; i <= count; ++i) {
      SetRecord(app, static_cast<int16_t>(i),
                {{airport_field::AirportName, AirportName(i)}, {airport_field::State, "MA"},
                 {airport_field::Altitude, "20"}, {airport_field::ActiveRunway, "4R"},
                 {airport_field::VorName, "BOSTON VOR"}, {airport_field::VorFrequency, "112.7"},
                 {airport_field::AtisFrequency, "135.0"}, {airport_field::North, "17000"}});
      ++app.reports.SearchedCount;
      ++app.reports.MatchedCount;
      PrintListLine(app);
    }
  }
  std::vector<std::string> printed() const { return PrintedLines(pc.printed(1)); }

  // Declared before app, which is built on it: members are constructed in this order and destroyed
  // in reverse.
  FlakyPrinterPlatform pc;
  App app{pc, AirportProgram()};
};

TEST(PrinterOutputRules, ColumnsFitAndTheEightiethColumn) {
  struct Case {
    const char* what;
    void (*print)(PrinterOutput&);
    std::string bytes;
  };
  // Columns count from 1. column(75) gives 74 blanks and leaves six places, so ABCDEF just fits
  // and ABCDEFG moves to the next line.
  const std::vector<Case> cases = {
      {"a text reaching column 80 ends its line; the line end after it is an empty line",
       [](PrinterOutput& lp) { lp.text(std::string(80, '_')); lp.endLine(); }, std::string(80, '_') + "\r\n\r\n"},
      {"a text that does not fit the rest of the line starts a new one",
       [](PrinterOutput& lp) { lp.column(75); lp.text("ABCDEFG"); lp.endLine(); },
       Blanks(74) + "\r\nABCDEFG\r\n"},
      {"a text that just fits ends the line at column 80",
       [](PrinterOutput& lp) { lp.column(75); lp.text("ABCDEF"); lp.text("X"); lp.endLine(); },
       Blanks(74) + "ABCDEF\r\nX\r\n"},
      {"a column stop behind the head goes on at that column of the next line",
       [](PrinterOutput& lp) { lp.text("ABCDEFGHIJ"); lp.column(5); lp.text("Z"); lp.endLine(); },
       "ABCDEFGHIJ\r\n    Z\r\n"},
      {"a column stop at the head adds nothing",
       [](PrinterOutput& lp) { lp.text("ABCD"); lp.column(5); lp.text("Z"); lp.endLine(); }, "ABCDZ\r\n"},
      {"numbers: sign blank or minus, digits, trailing blank",
       [](PrinterOutput& lp) { lp.number(53); lp.number(-7); lp.number(0); lp.endLine(); }, " 53 -7  0 \r\n"},
      {"a text longer than a line runs on over column 80",
       [](PrinterOutput& lp) { lp.text(std::string(85, 'x')); lp.endLine(); },
       std::string(80, 'x') + "\r\nxxxxx\r\n"},
      {"control bytes do not move the head",
       [](PrinterOutput& lp) { lp.control("\f"); lp.column(3); lp.text("A"); lp.endLine(); }, "\f  A\r\n"},
  };
  for (const Case& c : cases) {
    // A new platform for each case keeps earlier bytes and the old head position out of the
    // comparison.
    HeadlessPlatform pc;
    App app(pc, AirportProgram());
    PrinterOutput lp(app);
    c.print(lp);
    EXPECT_EQ(pc.printed(1), c.bytes) << c.what;
  }
}

TEST_F(PrintedList, FiftyRecordsFillOnePageOfSixtySixLines) {
  ListRecords(50);
  // The fiftieth record has already printed the footer of its page, so this call adds a second
  // one; that is why Footer is appended twice below.
  PrintPageFooter(app);  // the closing footer of the statistics window
  std::vector<std::string> expected = AirportPageHeader("LISTING ALL ", 1);
  for (int i = 1; i <= 50; ++i) expected.push_back(AirportLine(i));
  const std::string totals = Blanks(17) + "Matches Total =  50   |   Total Searched  50";
  Append(expected, Footer(totals));
  Append(expected, Footer(totals));
  EXPECT_EQ(printed(), expected);
  // Every line ended by CR LF: 66 lines a page, then the 8 of the closing footer.
  size_t lineEnds = 0;
  // The step of 2 passes the pair just found; without it find would return the same position again
  // and the loop would not end.
  for (size_t at = 0; (at = pc.printed(1).find("\r\n", at)) != std::string::npos; at += 2) ++lineEnds;
  EXPECT_EQ(lineEnds, 66u + 8u);
  EXPECT_EQ(app.reports.PageLineCount, 0);
}

TEST_F(PrintedList, FiftyFirstRecordStartsPageTwo) {
  ListRecords(51);
  const std::vector<std::string> lines = printed();
  ASSERT_EQ(lines.size(), 66u + 8u + 1u);
  // Page 1 takes indexes 0 to 65, the second header 66 to 73 and record 51 index 74. The totals of
  // page 1 are at 59, behind 8 header lines, 50 records and a rule.
  const std::vector<std::string> page2(lines.begin() + 66, lines.begin() + 74);
  EXPECT_EQ(page2, AirportPageHeader("LISTING ALL ", 2));
  EXPECT_EQ(lines[74], AirportLine(51));
  EXPECT_EQ(lines[59], Blanks(17) + "Matches Total =  50   |   Total Searched  50")
      << "the page footer counts the 50 records of its page";
  EXPECT_EQ(app.reports.PageNumber, 2);
  EXPECT_EQ(app.reports.PageLineCount, 1);
}

TEST_F(PrintedList, NothingPrintedWhilePrintingIsOff) {
  app.reports.PrintingOn = 0;
  // The counters still rise here; the output and the page number are what must stay untouched.
  ListRecords(3);
  EXPECT_EQ(pc.printed(1), "");
  EXPECT_EQ(app.reports.PageNumber, 0);
}

TEST_F(PrintedList, LongSearchValuePushesHeaderLineOnePastColumn80) {
  app.reports.ListLabel = "VOR CODE ";
  app.tk.keys.InputText = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
  ListRecords(1);
  const std::vector<std::string> lines = printed();
  // Index 9 is read below, so a shorter result has to stop the test here.
  ASSERT_GE(lines.size(), 10u);
  // 3 + 10 + 14 + 9 + 1 + 20 + 20 = 77 columns; "Page" no longer fits.
  EXPECT_EQ(lines[0], "   01-05-2026   Searching  VOR CODE  ABCDEFGHIJKLMNOPQRST" + Blanks(20));
  EXPECT_EQ(lines[1], "Page 1 ");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], Blanks(25) + "Airport List for Demo Pilot");
  EXPECT_EQ(lines[9], AirportLine(1)) << "the header is one line longer";
}

TEST_F(PrintedList, SearchEndIsFormFeedAndLineEnd) {
  PrintSearchEnd(app);
  EXPECT_EQ(pc.printed(1), "\f\r\n");
}

TEST_F(PrintedList, FailingPrinterCostsOnlyTheFailedLines) {
  // Writes 3 to 5 (the title line, the rule and the empty line after it) fail.
  pc.failWrites(3, 5, err::DeviceTimeout);
  ListRecords(2);
  std::vector<std::string> expected = AirportPageHeader("LISTING ALL ", 1);
  // Write 1 is index 0, so writes 3 to 5 are indexes 2 to 4; erase leaves its end, index 5, in
  // place.
  expected.erase(expected.begin() + 2, expected.begin() + 5);
  expected.push_back(AirportLine(1));
  expected.push_back(AirportLine(2));
  EXPECT_EQ(printed(), expected);
  // The code is back at 0 when the listing returns, while the location still tells where the
  // failure was.
  EXPECT_EQ(app.errors.ErrorCode, 0);
  EXPECT_EQ(app.errors.ErrorLocation, PrinterLocation);
  EXPECT_EQ(app.reports.PageLineCount, 2) << "the list goes on counting";
}

TEST_F(PrintedList, NonDeviceFailureIsNotSwallowed) {
  // The kind of error decides, not the device: a disk error raised by a printer write passes
  // through PrintListLine to the caller.
  pc.failWrites(1, 1, err::DiskFull);
  EXPECT_THROW(ListRecords(1), RuntimeError);
}

TEST(AircraftPrintedList, HeaderHeadingsAndRecordLine) {
  HeadlessPlatform pc;
  App app(pc, AircraftProgram());
  app.config.UserName = "Demo Pilot";
  pc.setDate(12, 31, 1990);
  app.reports.PrintingOn = 1;
  app.reports.ListLabel = "ENGINE CLASS ";
  app.tk.keys.InputText = "2";
  using namespace aircraft_field;
  SetRecord(app, 1234,
            {{AircraftName, "BEECHCRAFT BARON 58P"}, {Manufacturer, "BEECH"}, {YearBuilt, "1979"},
             {Engines, "2"}, {ServiceCeiling, "25000"}, {Smoh, "350"}, {TotalHours, "4100"}});
  // Counted before printing, in the same order as ListRecords does it.
  app.reports.MatchedCount = app.reports.SearchedCount = 1;
  PrintListLine(app);
  const std::vector<std::string> lines = PrintedLines(pc.printed(1));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "   12-31-1990   Searching  ENGINE CLASS  2" + Blanks(20) + "Page 1 ");
  EXPECT_EQ(lines[2], Blanks(25) + "AIRCRAFT List for Demo Pilot");
  EXPECT_EQ(lines[5], "Record # AIRCRAFT" + Blanks(8) + "Mfgr" + Blanks(10) + "Year  Engines   Ceiling SMOH TOTAL");
  // Number from column 2, the name's first 17 characters at column 8, the
  // manufacturer at column 26 and the rest at their columns.
  EXPECT_EQ(lines[8], "  1234 BEECHCRAFT BARON  BEECH" + Blanks(10) + " " + "1979" + "  " + "2 " + Blanks(6) +
                          "25000" + Blanks(4) + "350  " + "4100 ");
  EXPECT_EQ(lines[8].size(), 74u);
}

}  // namespace
}  // namespace nvk
