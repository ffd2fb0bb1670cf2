/*
 * Prints one airport record through PrintCurrentRecord to a simulated printer and compares the
 * bytes that arrived. The fixture fills the current record and makes LPT1 ready; a test then
 * changes the record, the port or the printer where it needs to, and looks at the text, the tones,
 * the printer flag and the number of jobs ended. The expected text is raw bytes in the PC
 * character set, so the rule is byte 205 and not UTF-8.
 */
#include "editor/record_print.h"

#include <gtest/gtest.h>

#include "airport/airport_program.h"
#include "store/airport_record.h"
#include "tests/support/report_fixture.h"

namespace nvk {
namespace {

using namespace airport_field;

const std::string Rule70(70, static_cast<char>(205));

class RecordPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    app.config.PrinterPort = "LPT1:";
    pc.setPrinterStatus(1, printerbit::Ready);
    // As the form collected them: capitals, no surrounding blanks.
    RecordState& r = app.store.CurrentRecord;
    r.RecordNumber = 12;
    const std::vector<std::pair<int, std::string>> values = {
        {AirportName, "BOSTON LOGAN"}, {State, "MA"}, {Altitude, "20"}, {ActiveRunway, "4R"},
        {North, "17000"}, {East, "21000"}, {AirportPhone, "617-555-0100"}, {FssPhone, "800-992-7433"},
        {Hazards, "BIRDS"}, {FuelAvailable, "100LL JET A"}, {AtisFrequency, "135.0"}, {TowerFrequency, "128.8"},
        {VorName, "BOSTON"}, {VorFrequency, "112.7"}, {BeaconName, "NORWOOD"}, {BeaconFrequency, "335"},
        {IlsFrequency, "110.3"}, {Nav2Frequency, "999.9"}, {Notes, "BUSY"}, {AlternateAirport, "BEDFORD"}};
    for (const auto& [field, value] : values) r.RecordFields[static_cast<size_t>(field)] = value;
  }
  // Declared before app, because app is built from it and members are initialised in the order of
  // their declaration.
  FlakyPrinterPlatform pc;
  App app{pc, AirportProgram()};
};

TEST_F(RecordPrint, LinesAndEndingBytes) {
  PrintCurrentRecord(app);
  const std::string expected = "\r\n" + Rule70 + "\r\n" + "\r\n" +
                               "Airport: BOSTON LOGAN, MA\r\n"
                               "Altitude: 20\r\n"
                               "Active Runway: 4R\r\n"
                               "North: 17000  East: 21000\r\n"
                               "Phone: 617-555-0100  FSS Phone: 800-992-7433\r\n"
                               "Hazards: BIRDS\r\n"
                               "Fuel Available: 100LL JET A\r\n"
                               "ATIS : 135.0\r\n"
                               "Tower: 128.8\r\n"
                               "VOR  : BOSTON   Frequency 112.7\r\n"
                               "NDB  : NORWOOD   Frequency 335\r\n"
                               "ILS  : 110.3\r\n"
                               "Notes: BUSY\r\n"
                               "Alternates: BEDFORD\r\n" +
                               Rule70 + "\r\n" + "\r\n" + "\n\r\n" + "\r\r\n";
  EXPECT_EQ(pc.printed(1), expected);
  EXPECT_EQ(pc.printed(1).find("999.9"), std::string::npos) << "NAV 2 Freq is never printed";
  EXPECT_EQ(pc.printed(1).substr(pc.printed(1).size() - 6), "\n\r\n\r\r\n");
  EXPECT_EQ(pc.printed(1).find('\f'), std::string::npos);
  EXPECT_EQ(pc.printerJobsEnded(1), 1);
}

TEST_F(RecordPrint, EmptyStateLeavesTheCommaAndBlank) {
  app.store.CurrentRecord.RecordFields[State] = "";
  PrintCurrentRecord(app);
  EXPECT_EQ(PrintedLines(pc.printed(1)).at(3), "Airport: BOSTON LOGAN, ");
}

TEST_F(RecordPrint, NothingPrintedWithoutReadyPrinterOrRecord) {
  app.store.CurrentRecord.RecordNumber = 0;
  PrintCurrentRecord(app);
  EXPECT_EQ(pc.printed(1), "");
  EXPECT_TRUE(pc.tones.empty()) << "the printer was ready";

  app.store.CurrentRecord.RecordNumber = 12;
  app.config.PrinterPort = "LPT2:";  // the configured port is tested, and it is not ready
  PrintCurrentRecord(app);
  EXPECT_EQ(pc.printed(1), "");
  EXPECT_EQ(app.printer.PrinterNotReady, 1);
  // The single tone comes from this second call, since the first one left the list empty.
  EXPECT_EQ(pc.tones, (std::vector<Tone>{{100, 1}}));
  EXPECT_EQ(pc.printerJobsEnded(1), 0);
}

TEST_F(RecordPrint, PrinterFailingPartWayLosesOnlyThoseLines) {
  // Writes count from 1, one to a line: empty, rule, empty, Airport, then Altitude as 5 and Active
  // Runway as 6.
  pc.failWrites(5, 6, err::OutOfPaper);  // "Altitude" and "Active Runway"
  PrintCurrentRecord(app);
  const std::vector<std::string> lines = PrintedLines(pc.printed(1));
  // A complete print has 21 lines; the two that failed are missing and are not repeated later.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "Airport: BOSTON LOGAN, MA");
  EXPECT_EQ(lines[4], "North: 17000  East: 21000");
  // The failed writes leave no error code behind, and the job is still ended once.
  EXPECT_EQ(app.errors.ErrorCode, 0);
  EXPECT_EQ(pc.printerJobsEnded(1), 1);
}

}  // namespace
}  // namespace nvk
