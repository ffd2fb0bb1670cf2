/*
 * Describes the airport program's search screen, its F2 and F3 searches, the printed list and the
 * printout of a single record, all as data. The field names come from airport_field and tie each
 * column, search and printed line to a field of the record. AirportProgram stores the result in
 * its reports.
 */
#include "airport/airport_reports.h"

#include "screen/platform/pc_keys.h"
#include "store/airport_record.h"

namespace nvk {

ReportDescription AirportReports() {
  using namespace airport_field;
  ReportDescription d;
  d.headingWindow = false;
  d.choiceHeading = {{1, 0, "SEARCH SCREEN REPORT PREPARATION"}};

  d.columnHeadings = {{4, 4, "#   AIRPORT"}, {4, 25, "STATE"}, {4, 35, "ALT       VOR IDENT      VOR FREQ  "}};
  // These lines and the escape text below are all padded to 25 characters.
  d.keyLegend = {" F1 = LIST ALPHABETICALLY", " F2 = LIST BY STATE      ", " F3 = LIST BY VOR        "};
  d.escapeText = " Press ESCape To Exit    ";
  // F1 has no entry because the alphabetical list tests no field. The state search compares 2
  // leading characters, the full width of that field; the VOR search has 0 and asks for the exact
  // name.
  d.searchKeys = {
      {.keyCode = FunctionKeyCode(2),
       .caption = "       STATE          ",
       .hint = " Please use 2 Character Postal ID ",
       .blanksColumn = 38,
       .prompt = "Enter STATE to search ",
       .refuseOneCharacter = true,
       .dropTrailingBlanks = false,
       .searchingText = " Searching STATES For  ",
       .listLabel = "STATE ",
       .searchMode = 1,
       .test = {.field = State, .leadingCharacters = 2}},
      {.keyCode = FunctionKeyCode(3),
       .caption = "       VOR NAME       ",
       .hint = "Exact Name Required",
       .blanksColumn = 31,
       .prompt = "Enter VOR NAME to search  ",
       .refuseOneCharacter = false,
       .dropTrailingBlanks = true,
       .searchingText = "",
       .listLabel = "VOR CODE ",
       .searchMode = 2,
       .test = {.field = VorName, .leadingCharacters = 0}},
  };
  // Each pair is the number of blanks before a field and the field. After a 5-column record
  // number, the name takes columns 7 to 26, the state 28 to 29 and the altitude 35 to 39, under
  // its heading. ListingFloor::showLine in the listing benchmark repeats these gaps, and the
  // benchmark reports an error if the two differ.
  d.screenLine = {{1, AirportName}, {1, State}, {5, Altitude}, {2, VorName}, {4, VorFrequency}};

  d.listTitle = "Airport List for ";
  d.printedHeadings = {{0, 1, "Record #"}, {0, 10, "Airport"}, {0, 31, "State"}, {0, 38, "Alt"},
                       {0, 44, "Runway"},  {0, 54, "VOR"},     {0, 64, "FREQ"},  {0, 73, "ATIS"}};
  d.printedNumberColumn = 2;
  // Each entry is a start column, a field, a limit on its characters (0 for none) and the blanks
  // after it. The VOR name is 15 wide and would run from 51 to 65, over the frequency at 63; cut
  // to 8 it ends at 58.
  d.printedLine = {{10, AirportName, 0, 1}, {32, State, 0, 0},       {38, Altitude, 0, 0},
                   {45, ActiveRunway, 0, 0}, {51, VorName, 8, 0},     {63, VorFrequency, 0, 0},
                   {72, AtisFrequency, 0, 0}};
  d.holdListBeforeStatistics = true;

  // NAV 2 Freq (field 18) is not printed; the beacon is printed as NDB. The
  // two lines after the empty one are a lone line feed and a lone carriage
  // return, each with its line end.
  const std::string rule(70, static_cast<char>(205));
  // Each inner list is one printed line made of texts, most followed by a field; an empty list is
  // an empty line.
  d.recordPrint = {
      {},
      {{rule}},
      {},
      {{"Airport: ", AirportName}, {", ", State}},
      {{"Altitude: ", Altitude}},
      {{"Active Runway: ", ActiveRunway}},
      {{"North: ", North}, {"  East: ", East}},
      {{"Phone: ", AirportPhone}, {"  FSS Phone: ", FssPhone}},
      {{"Hazards: ", Hazards}},
      {{"Fuel Available: ", FuelAvailable}},
      {{"ATIS : ", AtisFrequency}},
      {{"Tower: ", TowerFrequency}},
      {{"VOR  : ", VorName}, {"   Frequency ", VorFrequency}},
      {{"NDB  : ", BeaconName}, {"   Frequency ", BeaconFrequency}},
      {{"ILS  : ", IlsFrequency}},
      {{"Notes: ", Notes}},
      {{"Alternates: ", AlternateAirport}},
      {{rule}},
      {},
      {{"\n"}},
      {{"\r"}},
  };
  return d;
}

}  // namespace nvk
