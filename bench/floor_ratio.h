#pragma once
// How a benchmark reports its ratio to its floor (the counter x_floor): the
// floor runs once after every measured run, outside the benchmark's own
// timing, and the ratio is the measured runs' time over the floor's. Timed
// side by side, both see the same load on the machine, which a floor
// measured in its own row, seconds earlier, does not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace nvk {

// Wall time summed over the timed parts of a benchmark's runs.
class RunTimer {
 public:
  using Clock = std::chrono::steady_clock;
  void start() { started_ = Clock::now(); }
  void stop() {
    total_ += std::chrono::duration<double>(Clock::now() - started_).count();
    ++runs_;
  }
  double mean() const { return runs_ > 0 ? total_ / static_cast<double>(runs_) : 0; }

 private:
  Clock::time_point started_{};
  double total_ = 0;
  long runs_ = 0;
};

// The floor beside a benchmark's measured runs.
class FloorBeside {
 public:
  explicit FloorBeside(std::function<void()> work) : work_(std::move(work)) {}
  // One run of the floor, outside the benchmark's timing.
  void run(benchmark::State& state) {
    state.PauseTiming();
    runWhilePaused();
    state.ResumeTiming();
  }
  // The same where the benchmark's timing is already paused.
  void runWhilePaused() {
    timer_.start();
    work_();
    timer_.stop();
  }
  // Sets x_floor from the mean time of the measured runs.
  void report(benchmark::State& state, double measuredMean) const {
    if (timer_.mean() > 0 && measuredMean > 0) state.counters["x_floor"] = measuredMean / timer_.mean();
  }

 private:
  std::function<void()> work_;
  RunTimer timer_;
};

}  // namespace nvk
