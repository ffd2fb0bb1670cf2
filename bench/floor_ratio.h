#pragma once
// How a benchmark reports its ratio to its floor: each floor's mean time per
// run is kept by name when the floor's benchmark runs, or measured on demand
// when that benchmark was filtered out, and the figure it belongs to reports
// its own mean over it as the counter x_floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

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

inline std::map<std::string, double>& FloorMeans() {
  static std::map<std::string, double> means;
  return means;
}

// A floor's benchmark: times every run of the work and keeps the mean.
inline void RunFloor(benchmark::State& state, const std::string& name, const std::function<void()>& work) {
  RunTimer timer;
  for (auto _ : state) {
    timer.start();
    work();
    timer.stop();
  }
  FloorMeans()[name] = timer.mean();
}

// Sets x_floor: the mean over the floor's. A floor not measured yet in this
// process is measured now, over enough runs to fill a tenth of a second.
inline void ReportRatio(benchmark::State& state, const std::string& name, double mean,
                        const std::function<void()>& floorWork) {
  double& floor = FloorMeans()[name];
  if (floor <= 0) {
    RunTimer timer;
    const auto until = RunTimer::Clock::now() + std::chrono::milliseconds(100);
    do {
      timer.start();
      floorWork();
      timer.stop();
    } while (RunTimer::Clock::now() < until);
    floor = timer.mean();
  }
  if (floor > 0 && mean > 0) state.counters["x_floor"] = mean / floor;
}

}  // namespace nvk
