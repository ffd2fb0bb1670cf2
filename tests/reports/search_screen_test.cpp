/*
 * Drives SearchScreen with scripted keys and checks what it shows, sounds and leaves behind. The
 * screen is captured in atKey when a key is read, so atKey[n] is what stood there just before key
 * n, counted from 0, was taken; typed characters and Enter count too. A search takes its function
 * key, for state and VOR also a value, and then holds first the finished list and next the
 * statistics, one key for each. The scripts end with Esc, which leaves the screen. Of the six
 * airports in the fixture, two must stay out of the lists.
 */
#include "reports/search_screen.h"

#include <gtest/gtest.h>

#include "aircraft/aircraft_program.h"
#include "airport/airport_program.h"
#include "reports/report_choice.h"
#include "store/aircraft_record.h"
#include "store/airport_record.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/screen_picture.h"
#include "tests/support/search_run.h"

namespace nvk {
namespace {

using Row = ProgramRun;

// Whether the row shows the text centred (as PrintCentered places it).
bool Centred(const CellScreen& s, int row, const std::string& text) {
  // Screen columns count from 1 and string positions from 0, hence the col - 1 in the comparison.
  const std::string line = s.bytesAt(row, 1, 80);
  const std::string bytes = Utf8ToCp437(text);
  // The length is taken after conversion to code page 437, where a character is one byte, which
  // UTF-8 does not promise. The 19 characters of "Exact Name Required" give (80 - 19) / 2 = 30.
  // For 79 characters or more the division gives 0 or less, and max keeps the column at 1.
  const int col = std::max(1, (80 - static_cast<int>(bytes.size())) / 2);
  return line.compare(static_cast<size_t>(col - 1), bytes.size(), bytes) == 0;
}

struct Airport {
  int16_t number;
  std::string name, state, altitude, vor, frequency;
};

std::string AirportScreenLine(const Airport& a) {
  // Eight bytes hold the longest int16_t, -32768, with its terminator. Numbers of up to five
  // characters are right-aligned.
  char number[8];
  std::snprintf(number, sizeof number, "%5d", a.number);
  // resize cuts as well as pads, so a value longer than its field would be shortened to fit.
  auto pad = [](std::string s, size_t w) { s.resize(w, ' '); return s; };
  // The name starts at column 7, the state at 28, the altitude at 35, the VOR name at 42 and the
  // frequency at 61, which makes 66 columns.
  return number + std::string(" ") + pad(a.name, 20) + " " + pad(a.state, 2) + Blanks(5) + pad(a.altitude, 5) +
         Blanks(2) + pad(a.vor, 15) + Blanks(4) + pad(a.frequency, 6);
}

class AirportSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    // Number 5 is stored like the others, but its name begins with a digit. Without it and the
    // dropped number 6, four airports remain, the "Total Searched" of the statistics.
    for (const Airport& a : airports)
      run.add(a.number, {{airport_field::AirportName, a.name}, {airport_field::State, a.state},
                         {airport_field::Altitude, a.altitude}, {airport_field::VorName, a.vor},
                         {airport_field::VorFrequency, a.frequency}});
    run.dropFromMap(6);  // BANGOR: still in B.IDX, no record
  }
  // The list area's rows 7 to 18 without their trailing blanks, the empty ones left out.
  static std::vector<std::string> ListRows(const CellScreen& s) {
    // Rows are collected from top to bottom and blank ones skipped, so the result does not depend
    // on how far the list has scrolled.
    std::vector<std::string> rows;
    for (int r = 7; r <= 18; ++r)
      if (!Row::RowBlank(s, r)) rows.push_back(Row::Row(s, r));
    return rows;
  }
  // AirportScreenLine pads the frequency to 6 characters, so 112.7 ends in a blank that ListRows
  // does not return. Expected lines need this trimming to compare equal.
  static std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The values are chosen as contrasts: mixed case in names and states, and BOSTON beside
  // BOSTONIAN for the whole-name rule. Tests use airports[1], boston logan, by position, and the
  // totals depend on the number of entries, so a change here reaches many expectations.
  const std::vector<Airport> airports = {
      {2, "KEENE", "NH", "488", "KEENE", "109.4"},
      {3, "boston logan", "MA", "20", "BOSTON", "112.7"},
      {4, "ALBANY", "NY", "285", "ALBANY", "115.3"},
      {5, "1ST FIELD", "MA", "10", "BOSTON", "112.7"},
      {6, "BANGOR", "ME", "192", "BANGOR", "114.8"},
      {7, "Beverly", "ma", "107", "BOSTONIAN", "113.0"},
  };
  SearchRun run{AirportProgram()};
};

TEST_F(AirportSearch, ScreenLayoutAndLegend) {
  run.pc.type(Esc);
  SearchScreen(run.app);
  const CellScreen& s = run.pc.atKey.at(0);
  EXPECT_TRUE(ShowsPicture(s, R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║ SEARCH RECORDS   ↓  CHOOSE KEY BELOW   Press P to Toggle On    PRINTER   OFF║
╚═════════════════════════════════════════════════════════════════════════════╝
   #   AIRPORT          STATE     ALT       VOR IDENT      VOR FREQ
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄













╔═════════════════════════════════════════════════════════════════════════════╗
║                          F1 = LIST ALPHABETICALLY                           ║
║                          F2 = LIST BY STATE                                 ║
║                          F3 = LIST BY VOR                                   ║
║                                                                             ║
║                          Press ESCape To Exit                               ║
╚═════════════════════════════════════════════════════════════════════════════╝
)"));
  EXPECT_EQ(s.cell(2, 20).attr, PcAttribute(31, 1)) << "the blinking arrow";
  EXPECT_EQ(s.cell(10, 5).attr, PcAttribute(7, 0)) << "the list area is light grey on black";
  EXPECT_EQ(run.pc.tones.front(), (Tone{100, 0.03})) << "the click";
  // screen() is the state after SearchScreen has returned, whereas atKey[0] was captured before
  // Escape was taken.
  EXPECT_TRUE(Row::RowBlank(run.pc.screen(), 2)) << "Escape clears the screen";
}

TEST_F(AirportSearch, ListAllShowsLetterRecordsInOrderAndTheStatistics) {
  // F1 starts the listing, x leaves the finished list, y leaves the statistics and Escape leaves
  // the screen: four keys, four captures.
  run.pc.type({F1, "x", "y", Esc});
  // Counted before the search, so that files already open do not disturb the comparison at the
  // end.
  const size_t descriptors = OpenDescriptors();
  SearchScreen(run.app);
  // The captures are indexed without a range check below, so a wrong number of them has to stop
  // the test here.
  ASSERT_EQ(run.pc.atKey.size(), 4u);
  // The finished list held until a key: neither the name beginning with a
  // digit nor the number the map forgot, names in order whatever their case,
  // the last line scrolled up once.
  EXPECT_TRUE(ShowsPicture(run.pc.atKey[1], R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║ SEARCH RECORDS   ↓  CHOOSE KEY BELOW   Press P to Toggle On    PRINTER   OFF║
╚═════════════════════════════════════════════════════════════════════════════╝
   #   AIRPORT          STATE     ALT       VOR IDENT      VOR FREQ
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄








    4 ALBANY               NY     285    ALBANY             115.3
    7 Beverly              ma     107    BOSTONIAN          113.0
    3 boston logan         MA     20     BOSTON             112.7
    2 KEENE                NH     488    KEENE              109.4

╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║                                                                             ║
║                               Press Any Key                                 ║
║                                                                             ║
║                          Press ESCape To Exit                               ║
╚═════════════════════════════════════════════════════════════════════════════╝
)"));
  // The statistics window over the list and its shadow of shade characters.
  EXPECT_TRUE(ShowsPicture(run.pc.atKey[2], R"(
╔═════════════════════════════════════════════════════════════════════════════╗
║ SEARCH RECORDS   ↓  CHOOSE KEY BELOW   Press P to Toggle On    PRINTER   OFF║
╚═════════════════════════════════════════════════════════════════════════════╝
   #   AIRPORT          STATE     ALT       VOR IDENT      VOR FREQ
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄


                  ┌[ Sorting Information ]──────────────────┐
                ░░│                                         │
                ░░│       Searching LISTING ALL             │
                ░░│       Elapsed Time = 00:00:00           │
                ░░│       Matched Records =  4              │
                ░░│       Total Searched  =  4              │
    4 ALBANY    ░░│       Represents  100 % of Total        │15.3
    7 Beverly   ░░│                                         │13.0
    3 boston log░░└────────[ Any Key to Continue ]──────────┘12.7
    2 KEENE     ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ 109.4

╔═════════════════════════════════════════════════════════════════════════════╗
║                                                                             ║
║                                                                             ║
║                            Sorting Information                              ║
║                                                                             ║
║                          Press ESCape To Exit                               ║
╚═════════════════════════════════════════════════════════════════════════════╝
)"));
  const CellScreen& after = run.pc.atKey[3];
  EXPECT_TRUE(ListRows(after).empty()) << "the list area is cleared";
  EXPECT_EQ(Row::Text(after, 2, 42, 22), " Press P to Toggle On ");
  EXPECT_TRUE(Centred(after, 21, " F2 = LIST BY STATE      ")) << "the legend is back";
  // Four records were searched, yet the counter is back at 0 once the screen is left.
  EXPECT_EQ(run.app.reports.SearchedCount, 0);
  EXPECT_EQ(OpenDescriptors(), descriptors) << "every letter index closed";
}

TEST_F(AirportSearch, StateSearchRefusesOneCharacterAndComparesCapitals) {
  // F2 is key 0, M is 1 and Enter 2; the second try, m, a and Enter, takes 3 to 5, then x is 6 and
  // y 7. So capture 1 shows the prompt, 6 the list and 7 the statistics.
  run.pc.type({F2, "M", Enter});
  run.pc.typeText("ma");
  run.pc.type({Enter, "x", "y", Esc});
  SearchScreen(run.app);
  const CellScreen& prompt = run.pc.atKey.at(1);
  EXPECT_EQ(Row::Text(prompt, 2, 42, 22), "       STATE          ");
  EXPECT_TRUE(Centred(prompt, 20, " Please use 2 Character Postal ID "));
  EXPECT_EQ(Row::Text(prompt, 22, 10, 22), "Enter STATE to search ");
  // Tone 0 is the click for F2. Typing M and Enter adds none, which makes the refusal tone number
  // 1.
  EXPECT_EQ(run.pc.tones.at(1), (Tone{100, 1})) << "one character is refused";
  const CellScreen& held = run.pc.atKey.at(6);
  // MA in capitals only: "ma" as stored (Beverly) does not match.
  EXPECT_EQ(ListRows(held), (std::vector<std::string>{Trimmed(AirportScreenLine(airports[1]))}));
  EXPECT_NE(Row::Row(held, 24).find(" Searching STATES For  MA"), std::string::npos);
  const CellScreen& stats = run.pc.atKey.at(7);
  EXPECT_EQ(Row::Text(stats, 10, 27, 19), "Searching STATE  MA");
  // 1ST FIELD lies in MA too but is not searched because of its digit, so one match among four
  // records gives the 25 % below.
  EXPECT_EQ(Row::Text(stats, 12, 27, 21), "Matched Records =  1 ");
  EXPECT_EQ(Row::Text(stats, 13, 27, 21), "Total Searched  =  4 ");
  EXPECT_NE(Row::Row(stats, 14).find("Represents  25 % of Total"), std::string::npos);
}

TEST_F(AirportSearch, VorSearchNeedsTheWholeNameAndEmptyInputGivesUp) {
  run.pc.type(F3);
  run.pc.typeText("bos");
  run.pc.type({Enter, "x", "y"});
  run.pc.type({F3, Enter});  // an empty value: back without a list
  run.pc.type(F3);
  // The two trailing blanks must not prevent the match with BOSTON, while BOSTONIAN must still
  // stay out.
  run.pc.typeText("boston  ");
  run.pc.type({Enter, "x", "y", Esc});
  SearchScreen(run.app);
  const std::vector<CellScreen>& k = run.pc.atKey;
  // The first search takes keys 0 to 6 and the empty one 7 and 8. The third takes 9 to 20: F3,
  // eight characters, Enter, x and y. Escape is key 21, so there are 22 captures.
  ASSERT_EQ(k.size(), 22u);
  EXPECT_TRUE(Centred(k[1], 20, "Exact Name Required"));
  EXPECT_EQ(Row::Text(k[1], 22, 10, 26), "Enter VOR NAME to search  ");
  EXPECT_TRUE(ListRows(k[5]).empty()) << "the beginning of a name finds nothing";
  EXPECT_EQ(Row::Text(k[6], 12, 27, 21), "Matched Records =  0 ");
  // No match at all is worded as less than 1%, not as 0 %.
  EXPECT_NE(Row::Row(k[6], 14).find("Represents less than 1% of Total"), std::string::npos);
  EXPECT_TRUE(Centred(k[9], 20, " F1 = LIST ALPHABETICALLY")) << "the empty value went back to the legend";
  EXPECT_EQ(ListRows(k[19]), (std::vector<std::string>{Trimmed(AirportScreenLine(airports[1]))}));
  EXPECT_EQ(Row::Text(k[20], 10, 27, 26), "Searching VOR CODE  BOSTON");
}

TEST_F(AirportSearch, OtherKeysSoundTheRefusalTone) {
  // The length 2 is needed: built from the literal alone, the string would end at its leading NUL
  // byte and be empty.
  run.pc.type({"x", std::string("\0;", 2), Esc});
  SearchScreen(run.app);
  // A key sounds the short click first, and a refused one the long tone after it. Two refused keys
  // and Escape therefore give five tones.
  EXPECT_EQ(run.pc.tones, (std::vector<Tone>{{100, 0.03}, {100, 1}, {100, 0.03}, {100, 1}, {100, 0.03}}));
}

TEST_F(AirportSearch, PrinterToggle) {
  // Must come before the first p, since switching on is refused while the printer is not ready.
  run.pc.setPrinterStatus(1, printerbit::Ready);
  // Both cases of the letter work: p switches on, P switches off again, and capture 1 lies between
  // them.
  run.pc.type({"p", "P", Esc});
  SearchScreen(run.app);
  // The prompt names what the next press will do and the field at column 76 the present state, so
  // the two read as opposites.
  EXPECT_EQ(Row::Text(run.pc.atKey[1], 2, 42, 22), " Press P to Toggle Off");
  EXPECT_EQ(Row::Text(run.pc.atKey[1], 2, 76, 3), "ON ");
  EXPECT_EQ(Row::Text(run.pc.atKey[2], 2, 42, 22), " Press P to Toggle On ");
  EXPECT_EQ(Row::Text(run.pc.atKey[2], 2, 76, 3), "OFF");
}

TEST_F(AirportSearch, PrinterToggleWithPrinterNotReady) {
  // No printer status is set here, and what the platform then reports does not count as ready.
  run.pc.type({"p", Esc});
  SearchScreen(run.app);
  EXPECT_NE(run.firstView(12, 27, "Your Printer is not ready"), nullptr);
  // A refused toggle must leave the display and the PrintingOn flag in agreement, both off.
  EXPECT_EQ(Row::Text(run.pc.atKey[1], 2, 76, 3), "OFF");
  EXPECT_EQ(run.app.reports.PrintingOn, 0);
}

}  // namespace
}  // namespace nvk
