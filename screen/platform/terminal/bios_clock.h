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

// The values ticks() hands out. The programs wait for the count to equal a
// target exactly, so a count that moved on by a few ticks while the program
// was not looking (the machine was busy) is handed out one tick per call until
// it has caught up; a larger jump (midnight, a clock change) is taken at once.
class TickSequence {
 public:
  static constexpr uint32_t LargestCatchUp = 18;
  uint32_t next(uint32_t actual);

 private:
  bool started_ = false;
  uint32_t last_ = 0;
};

}  // namespace nvk
