#pragma once
// What one program's search screen, lists and printed pages are made of: the
// texts, the search keys with their prompts and field tests, and the columns
// of the screen and printed lines. Each program fills one in its own folder.
#include <string>
#include <vector>

#include "screen/placed_text.h"

namespace nvk {

// How a search compares the key field with the typed value.
struct FieldTest {
  int field = 1;
  // > 0: the typed value is cut to this many characters and compared with the
  // field's first characters; 0: the field without its trailing blanks must
  // equal the whole typed value.
  int leadingCharacters = 0;
};

// One search key of the search screen (F2 or F3).
struct SearchKey {
  int keyCode = 0;          // 202 for F2, 203 for F3
  std::string caption;      // over the toggle prompt at row 2, column 42
  std::string hint;         // centred on row 20 (empty: none)
  int blanksColumn = 38;    // the 7 blanks at row 21
  std::string prompt;       // row 22, column 10, the input right after it
  bool refuseOneCharacter = false;  // a one-character value sounds a tone and asks again
  bool dropTrailingBlanks = false;
  std::string searchingText;  // centred on row 24 followed by the value (empty: none)
  std::string listLabel;
  int searchMode = 1;
  FieldTest test;
};

// One field of the screen line: blanks before it, then the field as stored.
struct ScreenLineField {
  int blanksBefore = 0;
  int field = 1;
};

// One field of the printed record line: from a column, the field's first
// characters (0: all of it) and the blanks after it.
struct PrintedField {
  int column = 1;
  int field = 1;
  int characters = 0;
  int blanksAfter = 0;
};

// One piece of a line of the one-record print: a text, then a field's value
// (field 0: none).
struct RecordPrintPiece {
  std::string text;
  int field = 0;
};
using RecordPrintLine = std::vector<RecordPrintPiece>;

struct ReportDescription {
  // The report choice window: the aircraft program frames its heading in a
  // second window (rows 2 to 3); the airport program centres one line.
  bool headingWindow = false;
  std::vector<PlacedText> choiceHeading;  // rows inside the window, centred

  // Search screen.
  std::vector<PlacedText> columnHeadings;  // row 4
  std::vector<std::string> keyLegend;      // rows 20 to 22, centred
  std::string escapeText;                  // row 24, centred
  std::vector<SearchKey> searchKeys;
  int recordNumberWidth = 5;                // the screen line's record number
  std::vector<ScreenLineField> screenLine;  // after the record number

  // Printed list.
  std::string listTitle;  // followed by the user's name
  std::vector<PlacedText> printedHeadings;  // line 6 of the page header
  int printedNumberColumn = 2;
  std::vector<PrintedField> printedLine;

  // The one-record print of the save choice (empty: the program has none).
  std::vector<RecordPrintLine> recordPrint;

  // The airport program holds the finished list until a key is pressed.
  bool holdListBeforeStatistics = false;
};

}  // namespace nvk
