#pragma once
// The PC's clock as the programs see it: ticks since local midnight at 18.2 a
// second (exactly TicksPerDay in 24 hours), and the time and date texts.
#include <cstdint>
#include <ctime>
#include <string>

namespace nvk {

// The tick count at a number of milliseconds after midnight.
uint32_t TicksAtMillisecond(int64_t msOfDay);
// The first millisecond of a day at which the count has reached the tick.
int64_t MillisecondOfTick(uint32_t tick);

// Local wall time, read once.
struct WallClock {
  int64_t msOfDay = 0;
  std::tm local{};
  static WallClock now();
};

std::string TimeText(const std::tm& local);  // "hh:mm:ss", 24-hour
std::string DateText(const std::tm& local);  // "mm-dd-yyyy"

}  // namespace nvk
