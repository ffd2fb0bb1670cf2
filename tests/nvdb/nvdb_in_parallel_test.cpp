// Work split over threads: every place is worked on once, by one run, and a
// failure in any run comes out of the call after all runs have ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "nvdb/in_parallel.h"

namespace nvk::nvdb {
namespace {

TEST(InParallel, EachPlaceIsWorkedOnceWhateverTheCountAndTheSplit) {
  for (const size_t count : {0u, 1u, 7u, 255u, 256u, 513u, 10007u}) {
    for (const size_t least : {1u, 64u, 256u}) {
      std::vector<int> times(count, 0);
      InParallel(count, least, [&](size_t from, size_t to) {
        ASSERT_LE(from, to);
        ASSERT_LE(to, count);
        for (size_t i = from; i < to; ++i) ++times[i];
      });
      for (size_t i = 0; i < count; ++i) ASSERT_EQ(times[i], 1) << "count " << count << ", place " << i;
    }
  }
}

TEST(InParallel, AFailureInAnyRunComesOutOnceEveryRunHasEnded) {
  constexpr size_t Count = 4096;
  for (const size_t failingPlace : {size_t{0}, Count / 2, Count - 1}) {
    std::atomic<int> running{0};
    EXPECT_THROW(InParallel(Count, 1,
                            [&](size_t from, size_t to) {
                              ++running;
                              if (failingPlace >= from && failingPlace < to) {
                                --running;
                                throw std::runtime_error("run failed");
                              }
                              // The other runs take their time: the call must wait for them.
                              std::this_thread::sleep_for(std::chrono::milliseconds(20));
                              --running;
                            }),
                 std::runtime_error);
    EXPECT_EQ(running.load(), 0) << "failing at " << failingPlace;
  }
}

}  // namespace
}  // namespace nvk::nvdb
