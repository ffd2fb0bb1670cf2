// What a long listing costs on a terminal: 9999 lines scrolled through rows 7
// to 18 of the 80 x 25 screen, drawn on a pseudo-terminal whose other side
// only counts the bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <thread>

#include "bench/bench_terminal.h"
#include "screen/platform/terminal/terminal_platform.h"

namespace nvk {
namespace {

// How a listing shows its lines.
enum class Pace { Paced, PresentEveryLine };

// Stands for reading one record from disk between lines.
void BusyFor(std::chrono::microseconds d) {
  const auto end = std::chrono::steady_clock::now() + d;
  while (std::chrono::steady_clock::now() < end) {
  }
}

void ListLines(TerminalPlatform& p, Pace pace, std::chrono::microseconds workPerLine) {
  CellScreen& s = p.screen();
  s.setColor(7, 0);
  s.setScrollRegion(7, 18);
  char line[96];
  for (int n = 1; n <= 9999; ++n) {
    std::snprintf(line, sizeof line, "%5d  MUNICIPAL AIRPORT %-24d  TX  %6d FT  %4d", n, n * 37 % 100000, n % 9000,
                  n % 120);
    s.locate(18, 1);
    s.print(line);
    s.newLine();  // scrolls rows 7 to 18 up by one
    if (pace == Pace::PresentEveryLine) p.showFrame(0);
    if (workPerLine.count() > 0) BusyFor(workPerLine);
  }
  p.showFrame(0);  // the program waits for a key: the last lines are shown
}

void Listing(benchmark::State& state, Pace pace, std::chrono::microseconds workPerLine) {
  Terminal& t = SharedTerminal();
  uint64_t written = 0;
  for (auto _ : state) {
    // Each run starts on a cleared screen that is already shown.
    state.PauseTiming();
    t.platform.screen().setColor(7, 0);
    t.platform.screen().clearScreen();
    t.platform.showFrame(0);
    const uint64_t before = t.pty.settledBytes();
    state.ResumeTiming();
    ListLines(t.platform, pace, workPerLine);
    state.PauseTiming();
    written += t.pty.settledBytes() - before;
    state.ResumeTiming();
  }
  state.counters["bytes_per_run"] =
      benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
}

using std::chrono_literals::operator""us;

// The platform's own pacing: at most one picture per frame interval.
void BM_ScrollListingPaced(benchmark::State& state) { Listing(state, Pace::Paced, 0us); }
// The same with 20 us of work per line, as when every record is read from disk.
void BM_ScrollListingPacedSlowRecords(benchmark::State& state) { Listing(state, Pace::Paced, 20us); }
// For comparison: a picture after every line.
void BM_ScrollListingPresentEveryLine(benchmark::State& state) { Listing(state, Pace::PresentEveryLine, 0us); }

BENCHMARK(BM_ScrollListingPaced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScrollListingPacedSlowRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ScrollListingPresentEveryLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace nvk
