#include "screen/elapsed/elapsed.h"

#include <gtest/gtest.h>

namespace nvk {
namespace {

TEST(ELAPSED, SubtractsClockTimesWithBorrowsAndMidnight) {
  struct Case {
    const char* start;
    const char* end;
    const char* result;
  };
  const Case cases[] = {
      {"23:59:50", "00:00:10", "00:00:20"},  // across midnight
      {"10:15:40", "10:16:05", "00:00:25"},  // seconds borrow from minutes
      {"10:15:40", "10:15:40", "00:00:00"},
      {"08:00:00", "17:30:45", "09:30:45"},
      {"12:59:59", "13:00:00", "00:00:01"},  // seconds and minutes both borrow
      {"23:00:00", "01:00:00", "02:00:00"},
      {"00:00:01", "00:00:00", "23:59:59"},  // an end before the start is the next day
      {"09:05:33", "21:04:32", "11:58:59"},
  };
  for (const Case& c : cases) {
    std::string result = "unset";
    ELAPSED(c.start, c.end, result);
    EXPECT_EQ(result, c.result) << c.start << " to " << c.end;
  }
}

}  // namespace
}  // namespace nvk
