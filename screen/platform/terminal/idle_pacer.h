#pragma once
// Tells when a program that polls the keyboard without waiting is idle, so the
// poll may block for a moment instead of spinning a core.
//
// An idle wait loop and a scan both poll and find no key; what differs is
// where the time goes. A wait loop spends it in the platform (the key poll,
// the clock); a scan spends it on its own work between polls. So after every
// Threshold empty polls with no key and no visible change of the screen, the
// poll blocks when the program itself used less than LargestProgramShare of
// the time since the first of them.
#include <chrono>

namespace nvk {

class IdlePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int Threshold = 16;
  static constexpr double LargestProgramShare = 0.5;

  // A key arrived or the screen changed.
  void activity() { count_ = 0; }
  // Time the program spent on its own between two platform calls.
  void programRan(Clock::duration d) { programTime_ += d; }
  // An empty poll at a moment; true when it should block.
  bool emptyPoll(Clock::time_point now);

 private:
  int count_ = 0;
  Clock::time_point burstStart_{};
  Clock::duration programTime_{};
};

}  // namespace nvk
