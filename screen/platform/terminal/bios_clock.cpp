/*
 * Converts between milliseconds of the day and clock ticks in integer arithmetic, and formats
 * local time and date. WallClock::now takes both of its fields from one clock reading, so the tick
 * count and the texts made from them agree.
 */
#include "screen/platform/terminal/bios_clock.h"

#include <cstdio>

#include "screen/platform/platform.h"

namespace nvk {

namespace {
constexpr int64_t MsPerDay = 24LL * 60 * 60 * 1000;
}

uint32_t TicksAtMillisecond(int64_t msOfDay) {
  // The second remainder brings negative values into the day: -1 becomes 86399999, and 86400000
  // becomes 0.
  msOfDay = ((msOfDay % MsPerDay) + MsPerDay) % MsPerDay;
  return static_cast<uint32_t>(msOfDay * TicksPerDay / MsPerDay);
}

// Rounds up, so that TicksAtMillisecond gives the tick back: tick 1 yields 55, because 54 ms still
// counts as tick 0.
int64_t MillisecondOfTick(uint32_t tick) {
  // The smallest ms with ms * TicksPerDay / MsPerDay >= tick.
  return (static_cast<int64_t>(tick) * MsPerDay + TicksPerDay - 1) / TicksPerDay;
}

WallClock WallClock::now() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  WallClock c;
  ::localtime_r(&ts.tv_sec, &c.local);
  c.msOfDay = ((c.local.tm_hour * 60LL + c.local.tm_min) * 60 + c.local.tm_sec) * 1000 + ts.tv_nsec / 1000000;
  return c;
}

std::string TimeText(const std::tm& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

std::string DateText(const std::tm& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
  return text;
}

}  // namespace nvk
