#include "screen/platform/terminal/idle_pacer.h"

#include <gtest/gtest.h>

namespace nvk {
namespace {

using namespace std::chrono_literals;
using Clock = IdlePacer::Clock;

// Runs polls of a program that spends `own` on its own work and `inside` in
// the platform per turn; returns the numbers of the polls that would block.
std::vector<int> BlockingPolls(IdlePacer& pacer, int polls, Clock::duration own, Clock::duration inside) {
  std::vector<int> blocking;
  Clock::time_point now{};
  for (int i = 1; i <= polls; ++i) {
    now += own;
    pacer.programRan(own);
    if (pacer.emptyPoll(now)) blocking.push_back(i);
    now += inside;
  }
  return blocking;
}

TEST(IdlePacer, AWaitLoopBlocksAfterEveryBurst) {
  IdlePacer pacer;
  // A menu loop: a clock read and a key poll, little work of its own.
  const auto blocking = BlockingPolls(pacer, 3 * IdlePacer::Threshold, 50ns, 700ns);
  EXPECT_EQ(blocking, (std::vector<int>{IdlePacer::Threshold, 2 * IdlePacer::Threshold, 3 * IdlePacer::Threshold}));
}

TEST(IdlePacer, AScanThatPollsBetweenRecordsNeverBlocks) {
  struct Case {
    const char* what;
    Clock::duration own, inside;
  };
  const Case cases[] = {
      {"records read from files", 20us, 100ns},
      {"records in memory", 1us, 100ns},
      {"tiny records in memory", 200ns, 100ns},
  };
  for (const Case& c : cases) {
    IdlePacer pacer;
    EXPECT_TRUE(BlockingPolls(pacer, 10000, c.own, c.inside).empty()) << c.what;
  }
}

TEST(IdlePacer, AKeyOrAVisibleChangeStartsTheCountAgain) {
  IdlePacer pacer;
  BlockingPolls(pacer, IdlePacer::Threshold - 1, 50ns, 700ns);
  pacer.activity();
  const auto blocking = BlockingPolls(pacer, IdlePacer::Threshold, 50ns, 700ns);
  EXPECT_EQ(blocking, std::vector<int>{IdlePacer::Threshold}) << "a full burst after the activity, not one more poll";
}

}  // namespace
}  // namespace nvk
