/*
 * Checks the waits, the clock on row 2 and the written-out date against a virtual clock and date
 * that the tests set themselves. The wait tests read the virtual clock before and after the call,
 * and the clock tests draw a time and read the cells back. The date tests work on the month table
 * in tk, which FillCalendarTables must fill before the first BuildDateLine and whose February
 * entry carries over from one build to the next.
 */
#include "screen/timing.h"

#include <gtest/gtest.h>

#include "tests/screen/toolkit_fixture.h"

namespace nvk {
namespace {

constexpr int64_t DayMs = 24LL * 3600 * 1000;

class WaitSecondsTest : public ToolkitTest {
 protected:
  // Milliseconds of virtual time the wait took, midnight included.
  int64_t timedWait(int16_t n) {
    const int64_t before = pc.millisecondsOfDay();
    WaitSeconds(tk, n);
    // A wait that passes midnight ends on a smaller clock value, and adding a day before taking
    // the remainder corrects that: 23:59:59 to 00:00:01 is -86398000 + 86400000 = 2000 ms. This
    // holds for waits shorter than a day.
    return (pc.millisecondsOfDay() - before + DayMs) % DayMs;
  }
};

TEST_F(WaitSecondsTest, WaitsWholeSecondsOf18Ticks) {
  pc.setClock(10, 0, 0);
  EXPECT_EQ(timedWait(0), 0) << "0 returns at once";
  EXPECT_EQ(timedWait(-3), 0);
  // 18 ticks at 18.2 a second are 989 ms; one tick of slack either way.
  const int64_t one = timedWait(1);
  EXPECT_GT(one, 989 - 55);
  EXPECT_LT(one, 989 + 55);
  const int64_t five = timedWait(5);
  EXPECT_GT(five, 4945 - 55);
  EXPECT_LT(five, 4945 + 55);
}

TEST_F(WaitSecondsTest, AWaitRunningOverMidnightEnds) {
  struct Case {
    int hour, minute, second;
    int16_t n;
  };
  for (const Case& c : {Case{23, 59, 59, 1}, Case{23, 59, 59, 3}, Case{23, 59, 58, 10}, Case{0, 0, 0, 1}}) {
    pc.setClock(c.hour, c.minute, c.second);
    // The product is a whole number of ticks times 1000, and dividing by 18.2 turns it into
    // milliseconds: 3 seconds are 54 ticks or 2967 ms. The slack below is two ticks of about 55
    // ms.
    const auto expected = static_cast<int64_t>(c.n * 18 * 1000 / 18.2);
    const int64_t took = timedWait(c.n);
    EXPECT_GT(took, expected - 110) << c.hour << ":" << c.second << " wait " << c.n;
    EXPECT_LT(took, expected + 110) << c.hour << ":" << c.second << " wait " << c.n;
  }
}

using ShowClockTest = ToolkitTest;

TEST_F(ShowClockTest, WritesTwelveHourTimeAtRowTwoColumnFour) {
  struct Case {
    int hour, minute, second;
    std::string text;
  };
  const Case cases[] = {
      {9, 5, 33, " 9:05:33 AM"},  {13, 5, 9, " 1:05:09 PM"},  {0, 30, 0, " 0:30:00 AM"},
      {12, 15, 0, " 12:15:00 PM"}, {11, 59, 59, " 11:59:59 AM"}, {23, 59, 59, " 11:59:59 PM"},
      {10, 0, 0, " 10:00:00 AM"},
  };
  for (const Case& c : cases) {
    fillScreen('x', 7);
    screen().setColor(15, 1);
    pc.setClock(c.hour, c.minute, c.second);
    ShowClock(tk);
    const int n = static_cast<int>(c.text.size());
    // The view starts one cell before the time and ends one cell after its trailing blank, hence n
    // + 3 cells; both outer cells must still hold the fill.
    EXPECT_EQ(glyphs(2, 3, n + 3), "x" + c.text + " x") << "one blank after the time";
    EXPECT_EQ(attrAt(2, 4), PcAttribute(15, 1));
    EXPECT_EQ(screen().cursorRow(), 2);
    EXPECT_EQ(screen().cursorCol(), 4 + n);
  }
}

TEST_F(ShowClockTest, AShorterTimeClearsTheLastCellOfTheLongerOne) {
  struct Case {
    int fromHour, fromMinute, fromSecond, toHour;
    std::string text;
  };
  // " 12:59:59 PM" fills columns 4 to 15 but " 1:00:00 PM" only 4 to 14, so the blank written
  // after the time has to wipe the old M in column 15.
  const Case cases[] = {
      {12, 59, 59, 13, " 1:00:00 PM"},
      {23, 59, 59, 0, " 0:00:00 AM"},
      {9, 59, 59, 10, " 10:00:00 AM"},  // growing: nothing of the old text is left either
  };
  for (const Case& c : cases) {
    fillScreen('x', 7);
    pc.setClock(c.fromHour, c.fromMinute, c.fromSecond);
    ShowClock(tk);
    pc.setClock(c.toHour, 0, 0);
    ShowClock(tk);
    const int n = static_cast<int>(c.text.size());
    EXPECT_EQ(glyphs(2, 4, n + 1), c.text + " ") << c.text;
    EXPECT_EQ(screen().cursorCol(), 4 + n) << c.text;
  }
}

class BuildDateLineTest : public ToolkitTest {
 protected:
  void SetUp() override { FillCalendarTables(tk); }
  std::string build(const std::string& date) {
    pc.setDateText(date);
    BuildDateLine(tk);
    return tk.DateLine;
  }
};

TEST_F(BuildDateLineTest, WritesMonthNameDayAndYear) {
  struct Case {
    std::string date, line;
  };
  const Case cases[] = {
      {"01-05-2026", "JANUARY  5, 2026"},    {"12-25-2025", "DECEMBER  25, 2025"},
      {"02-29-2024", "FEBRUARY  29, 2024"},  {"02-28-2023", "FEBRUARY  28, 2023"},
      {"02-29-1900", "FEBRUARY  29, 1900"},  // every fourth year counts as a leap year
      {"04-30-2026", "APRIL  30, 2026"},     {"09-01-1999", "SEPTEMBER  1, 1999"},
      {"07-31-2026", "JULY  31, 2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(build(c.date), c.line) << c.date;
}

TEST_F(BuildDateLineTest, InvalidDatesLeaveTheLineAsItWas) {
  EXPECT_EQ(tk.DateLine, "") << "empty until the first build";
  build("03-10-2026");
  // build returns the line whether or not it changed, so a rejected date shows the March text
  // again. 2023 is no multiple of 4, which makes day 29 too high for its February.
  for (const char* date : {"02-29-2023", "02-30-2024", "04-31-2026", "13-01-2026", "00-10-2026", "06-31-2026"})
    EXPECT_EQ(build(date), "MARCH  10, 2026") << date;
}

// The order of the builds matters, because one tk serves the whole test and keeps its February
// entry.
TEST_F(BuildDateLineTest, FebruaryLengthIsSetOnlyInJanuaryAndFebruary) {
  EXPECT_EQ(tk.MonthLengths[2], 0) << "before the first build";
  EXPECT_EQ(tk.MonthLengths[1], 31);
  EXPECT_EQ(tk.MonthLengths[4], 30);
  EXPECT_EQ(tk.MonthLengths[12], 31);
  build("03-10-2024");
  EXPECT_EQ(tk.MonthLengths[2], 0) << "a March date leaves it";
  build("01-10-2024");
  EXPECT_EQ(tk.MonthLengths[2], 29);
  build("11-10-2023");
  EXPECT_EQ(tk.MonthLengths[2], 29) << "kept from the January date";
  build("01-10-2023");
  EXPECT_EQ(tk.MonthLengths[2], 28);
  // A February date of a leap year after a non-leap January is judged afresh.
  EXPECT_EQ(build("02-29-2028"), "FEBRUARY  29, 2028");
  EXPECT_EQ(tk.MonthLengths[2], 29);
}

}  // namespace
}  // namespace nvk
