#include "aircraft/aircraft_reports.h"

#include "screen/platform/pc_keys.h"
#include "store/aircraft_record.h"

namespace nvk {

ReportDescription AircraftReports() {
  using namespace aircraft_field;
  ReportDescription d;
  d.headingWindow = true;
  d.choiceHeading = {{2, 0, "NV-KIT AIRCRAFT"}, {3, 0, "Search Screen REPORT Preparation"}};

  d.columnHeadings = {{4, 4, "#   AIRCRAFT"}, {4, 25, "ENGINES"}, {4, 35, "MANUFACTURER   YEAR    SMOH        "}};
  d.keyLegend = {" F1 = LIST ALPHABETICALLY", " F2 = LIST BY MANUFACTURER", " F3 = LIST BY # ENGINES  "};
  d.escapeText = " Press ESCape To Exit ";
  d.searchKeys = {
      {.keyCode = FunctionKeyCode(2),
       .caption = "     MANUFACTURER     ",
       .hint = "",
       .blanksColumn = 38,
       .prompt = "Enter NAME to search ",
       .refuseOneCharacter = true,
       .dropTrailingBlanks = false,
       .searchingText = " Searching MFGRS For  ",
       .listLabel = "MANUFACTURER ",
       .searchMode = 2,
       .test = {.field = Manufacturer, .leadingCharacters = 0}},
      {.keyCode = FunctionKeyCode(3),
       .caption = "    BY ENGINE CLASS   ",
       .hint = "",
       .blanksColumn = 31,
       .prompt = "Enter number engines to search  ",
       .refuseOneCharacter = false,
       .dropTrailingBlanks = true,
       .searchingText = "",
       .listLabel = "ENGINE CLASS ",
       .searchMode = 1,
       .test = {.field = Engines, .leadingCharacters = 1}},
  };
  d.screenLine = {{1, AircraftName}, {1, Engines}, {5, Manufacturer}, {2, YearBuilt}, {4, Smoh}};

  d.listTitle = "AIRCRAFT List for ";
  d.printedHeadings = {{0, 1, "Record #"}, {0, 10, "AIRCRAFT"}, {0, 26, "Mfgr"}, {0, 40, "Year"},
                       {0, 46, "Engines"}, {0, 56, "Ceiling"},  {0, 64, "SMOH"}, {0, 69, "TOTAL"}};
  // The record number from column 2 as in the airport line (digits from
  // column 3, up to column 7 for 9999), then the name's first 17 characters
  // from column 8 and a blank, so every record keeps to one line and the
  // manufacturer stays at column 26.
  d.printedNumberColumn = 2;
  d.printedLine = {{8, AircraftName, 17, 1}, {26, Manufacturer, 0, 0}, {42, YearBuilt, 0, 0},
                   {48, Engines, 0, 0},      {56, ServiceCeiling, 0, 0}, {65, Smoh, 0, 0},
                   {70, TotalHours, 0, 0}};
  d.holdListBeforeStatistics = false;
  return d;
}

}  // namespace nvk
