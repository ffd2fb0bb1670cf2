#pragma once
// Work on many items, split over the processor's cores: work(from, to) runs
// for runs of the items' places, each run on a thread of its own, and returns
// when every run is done. The work of one run must change nothing but what
// belongs to its own items. Little work, or none of the threads to be had,
// runs on the calling thread alone. An exception a run throws comes out here,
// once every run has ended.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace nvk::nvdb {

template <class Work>
void InParallel(size_t count, size_t leastPerThread, Work&& work) {
  constexpr size_t MostThreads = 8;
  const size_t cores = std::max<size_t>(1, std::thread::hardware_concurrency());
  const size_t threads = std::min({cores, MostThreads, count / std::max<size_t>(1, leastPerThread)});
  if (threads < 2) {
    work(size_t{0}, count);
    return;
  }
  // Run t takes the places from bound(t) up to bound(t + 1); run 0 stays on this thread.
  const auto bound = [count, threads](size_t t) { return count * t / threads; };
  std::vector<std::future<void>> runs;
  runs.reserve(threads - 1);
  size_t started = 1;
  try {
    for (; started < threads; ++started)
      runs.push_back(std::async(std::launch::async, [&work, from = bound(started), to = bound(started + 1)] {
        work(from, to);
      }));
  } catch (const std::system_error&) {
    // No more threads to be had: the runs not started are done here.
  }
  std::exception_ptr failure;
  try {
    work(size_t{0}, bound(1));
    if (started < threads) work(bound(started), count);
  } catch (...) {
    failure = std::current_exception();
  }
  for (std::future<void>& run : runs) {
    try {
      run.get();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace nvk::nvdb
