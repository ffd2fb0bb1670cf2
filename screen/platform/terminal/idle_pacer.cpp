/*
 * Counts empty key polls in bursts of Threshold and, at the end of each, compares the program's
 * own time with the elapsed time.
 */
#include "screen/platform/terminal/idle_pacer.h"

namespace nvk {

bool IdlePacer::emptyPoll(Clock::time_point now) {
  if (count_ == 0) {
    burstStart_ = now;
    programTime_ = Clock::duration::zero();
  }
  if (++count_ < Threshold) return false;
  count_ = 0;
  const auto span = now - burstStart_;
  // With 10 ms of program time in a 40 ms burst, 10 is below 20 and the poll blocks.
  return static_cast<double>(programTime_.count()) < LargestProgramShare * static_cast<double>(span.count());
}

}  // namespace nvk
