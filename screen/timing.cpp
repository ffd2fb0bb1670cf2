#include "screen/timing.h"

#include <array>
#include <cstdio>
#include <string>

#include "screen/clock_fields.h"
#include "screen/number_text.h"

namespace nvk {

namespace {

constexpr uint32_t TicksPerSecond = 18;  // whole seconds of 18 ticks
constexpr int ClockRow = 2;
constexpr int ClockCol = 4;
constexpr int NoonHour = 12;
constexpr const char* AmSuffix = " AM";
constexpr const char* PmSuffix = " PM";
constexpr const char* ClockTrailingBlank = " ";
constexpr size_t ClockMinutesAndSeconds = 6;  // ":mm:ss" at the end of the time text
constexpr int February = 2;

// Positions of the numbers in the "mm-dd-yyyy" date text.
constexpr size_t DateMonthAt = 1;
constexpr size_t DateDayAt = 4;
constexpr size_t DateYearAt = 7;

constexpr std::array<int16_t, 13> MonthLengthTable = {0, 31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const std::array<std::string, 13> MonthNameTable = {
    "",     "JANUARY", "FEBRUARY", "MARCH",   "APRIL",    "MAY",     "JUNE",
    "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

std::string FourDigits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", value);
  return text;
}

// Ticks from one reading of the count to the next. At midnight the count
// starts again from 0; the busy loops read it on every tick, so the reading
// before the restart was the last tick of the day and one more tick leads to 0.
uint32_t TicksBetween(uint32_t earlier, uint32_t later) { return later >= earlier ? later - earlier : later + 1; }

}  // namespace

void FillCalendarTables(Toolkit& tk) {
  tk.MonthLengths = MonthLengthTable;
  tk.MonthNames = MonthNameTable;
}

void WaitSeconds(Toolkit& tk, int16_t n) {
  // A negative count is no wait at all, like 0.
  if (n <= 0) return;
  // The ticks are counted as they pass rather than compared with a target
  // tick, so a wait that runs over midnight still ends after n seconds.
  const uint32_t wanted = TicksPerSecond * static_cast<uint32_t>(n);
  uint32_t last = tk.pc.ticks();
  uint32_t passed = 0;
  while (passed < wanted) {
    const uint32_t now = tk.pc.ticks();
    passed += TicksBetween(last, now);
    last = now;
  }
}

void ShowClock(Toolkit& tk) {
  const std::string time = tk.pc.timeText();
  int hours = NumberAt(time, 1);
  const char* suffix = hours >= NoonHour ? PmSuffix : AmSuffix;
  if (hours > NoonHour) hours -= NoonHour;
  const std::string minutesAndSeconds =
      time.size() > ClockMinutesAndSeconds ? time.substr(time.size() - ClockMinutesAndSeconds) : time;
  CellScreen& screen = tk.pc.screen();
  const std::string text = NumberDigits(hours) + minutesAndSeconds + suffix;
  screen.locate(ClockRow, ClockCol);
  // One blank after the text clears the last cell of a longer text shown
  // before (12:59:59 PM is one character longer than 1:00:00 PM); the cursor
  // stays right after the time.
  screen.print(text + ClockTrailingBlank);
  screen.locate(ClockRow, ClockCol + static_cast<int>(text.size()));
}

void BuildDateLine(Toolkit& tk) {
  const std::string date = tk.pc.dateText();
  const int month = NumberAt(date.substr(0, 2), DateMonthAt);
  const int day = NumberAt(date.substr(0, 5), DateDayAt);
  const int year = NumberAt(date.substr(0, 10), DateYearAt);
  // February's length is only ever read for a February date, so it is
  // settled while the date is in January or February.
  if (month == 1 || month == February) tk.MonthLengths[February] = year % 4 == 0 ? 29 : 28;
  if (month < 1 || month > 12 || day > tk.MonthLengths[static_cast<size_t>(month)]) return;
  tk.DateLine = tk.MonthNames[static_cast<size_t>(month)] + " " + NumberDigits(day) + ", " + FourDigits(year);
}

}  // namespace nvk
