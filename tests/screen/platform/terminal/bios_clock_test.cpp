/*
 * Checks the conversion between milliseconds since midnight and clock ticks in both directions,
 * and the fixed-width time and date texts.
 */
#include "screen/platform/terminal/bios_clock.h"

#include <gtest/gtest.h>

#include "screen/platform/platform.h"

namespace nvk {
namespace {

constexpr int64_t Hour = 3600 * 1000;

TEST(BiosClock, TicksCountFromMidnightAt18Point2ASecond) {
  struct Case {
    int64_t ms;
    uint32_t ticks;
  };
  // Fractions of a tick are dropped: one second holds 18.2 ticks and gives 18.
  const Case cases[] = {
      {0, 0},
      {54, 0},
      {55, 1},              // one tick is 54.9 ms
      {1000, 18},
      {10 * 1000, 182},
      {Hour, 65543},
      {12 * Hour, TicksPerDay / 2},
      {24 * Hour - 1, TicksPerDay - 1},
      {24 * Hour, 0},       // the count restarts at midnight
  };
  for (const Case& c : cases) EXPECT_EQ(TicksAtMillisecond(c.ms), c.ticks) << c.ms << " ms";
}

TEST(BiosClock, MillisecondOfTickIsWhereTheTickBegins) {
  // Tick 0 is left out, as the millisecond before it would be negative. For the others, one
  // millisecond earlier must already belong to the tick before.
  for (uint32_t t : {1u, 2u, 17u, 18u, 1000u, 65543u, TicksPerDay - 1}) {
    const int64_t ms = MillisecondOfTick(t);
    EXPECT_EQ(TicksAtMillisecond(ms), t) << t;
    EXPECT_EQ(TicksAtMillisecond(ms - 1), t - 1) << t;
  }
}

TEST(BiosClock, TimeAndDateTexts) {
  std::tm t{};
  t.tm_hour = 7;
  t.tm_min = 5;
  t.tm_sec = 9;
  // std::tm counts months from 0 and years from 1900, so 0 has to come out as "01".
  t.tm_mon = 0;
  t.tm_mday = 3;
  t.tm_year = 2026 - 1900;
  EXPECT_EQ(TimeText(t), "07:05:09");
  EXPECT_EQ(DateText(t), "01-03-2026");
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 58;
  t.tm_mon = 11;
  t.tm_mday = 31;
  EXPECT_EQ(TimeText(t), "23:59:58") << "24-hour clock";
  EXPECT_EQ(DateText(t), "12-31-2026");
}

}  // namespace
}  // namespace nvk
