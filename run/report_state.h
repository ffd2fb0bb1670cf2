#pragma once
// The program-wide state of the search screen and its lists: the printing
// switches, the counters and working lists of the running list.
#include <cstdint>
#include <string>
#include <vector>

namespace nvk {

// Working lists of the listing and sorting engine, indices 0 to 1000 at
// start-up; the engine sizes them anew to the records it lists.
struct ListWork {
  static constexpr size_t InitialSize = 1001;
  std::vector<int16_t> SortOrder = std::vector<int16_t>(InitialSize);
  std::vector<std::string> SortKeys = std::vector<std::string>(InitialSize);
  std::vector<int16_t> RecordNumbers = std::vector<int16_t>(InitialSize);
};

struct ReportState {
  // Printing switches, 0 or 1 (16-bit flags of the program-wide state).
  int16_t PrintingOn = 0;
  int16_t ClosingFooterPending = 0;

  // The running list.
  std::string ListLabel;
  int16_t SearchMode = 1;
  long SearchedCount = 0;
  long MatchedCount = 0;
  std::string StartClock = "00:00:00";
  std::string EndClock = "00:00:00";

  // Printed pages.
  int16_t PageNumber = 0;
  int16_t PageLineCount = 0;

  // The toggle prompt and state shown on row 2 of the search screen.
  std::string TogglePrompt;
  std::string ToggleState;

  ListWork lists;
};

}  // namespace nvk
