// What a long listing costs on a terminal: 9999 lines scrolled through rows 7
// to 18 of the 80 x 25 screen, drawn on a pseudo-terminal whose other side
// only counts the bytes. The floor is the terminal's own: the same lines
// written straight to the pseudo-terminal, as `cat` would write them, in a
// scrolling region of rows 7 to 18; each figure carries its ratio (x_floor).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <thread>

#include "bench/bench_terminal.h"
#include "bench/floor_ratio.h"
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

constexpr int Lines = 9999;

// The listing's line n; returns its length.
int LineText(int n, char (&line)[96]) {
  return std::snprintf(line, sizeof line, "%5d  MUNICIPAL AIRPORT %-24d  TX  %6d FT  %4d", n, n * 37 % 100000,
                       n % 9000, n % 120);
}

void ListLines(TerminalPlatform& p, Pace pace, std::chrono::microseconds workPerLine) {
  CellScreen& s = p.screen();
  s.setColor(7, 0);
  s.setScrollRegion(7, 18);
  char line[96];
  for (int n = 1; n <= Lines; ++n) {
    LineText(n, line);
    s.locate(18, 1);
    s.print(line);
    s.newLine();  // scrolls rows 7 to 18 up by one
    if (pace == Pace::PresentEveryLine) p.showFrame(0);
    if (workPerLine.count() > 0) BusyFor(workPerLine);
  }
  p.showFrame(0);  // the program waits for a key: the last lines are shown
}

// The floor: the scrolling region and the cursor set once, then every line
// and its line end, written to the terminal through a 64 KB buffer.
void WriteAll(int fd, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n <= 0) throw std::runtime_error("pty write failed");
    bytes += n;
    count -= static_cast<size_t>(n);
  }
}

void CatLines(int fd, std::chrono::microseconds workPerLine) {
  static char buffer[65536];
  size_t used = 0;
  const auto put = [&](const char* text, size_t length) {
    if (used + length > sizeof buffer) {
      WriteAll(fd, buffer, used);
      used = 0;
    }
    std::memcpy(buffer + used, text, length);
    used += length;
  };
  const char start[] = "\x1b[0m\x1b[7;18r\x1b[18;1H";
  put(start, sizeof start - 1);
  char line[96];
  for (int n = 1; n <= Lines; ++n) {
    const int length = LineText(n, line);
    put(line, static_cast<size_t>(length));
    put("\r\n", 2);
    if (workPerLine.count() > 0) BusyFor(workPerLine);
  }
  WriteAll(fd, buffer, used);
}

void CatFloor(benchmark::State& state, std::chrono::microseconds workPerLine) {
  Terminal& t = SharedTerminal();
  uint64_t written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const uint64_t before = t.pty.settledBytes();
    state.ResumeTiming();
    CatLines(t.pty.slave(), workPerLine);
    state.PauseTiming();
    written += t.pty.settledBytes() - before;
    state.ResumeTiming();
  }
  state.counters["bytes_per_run"] =
      benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
}

void Listing(benchmark::State& state, Pace pace, std::chrono::microseconds workPerLine) {
  Terminal& t = SharedTerminal();
  uint64_t written = 0;
  RunTimer timer;
  FloorBeside beside([&] { CatLines(t.pty.slave(), workPerLine); });
  for (auto _ : state) {
    // Each run starts on a cleared screen that is already shown, after a
    // run of the floor (whose bytes the terminal has taken in by then).
    state.PauseTiming();
    beside.runWhilePaused();
    t.platform.screen().setColor(7, 0);
    t.platform.screen().clearScreen();
    t.platform.showFrame(0);
    const uint64_t before = t.pty.settledBytes();
    state.ResumeTiming();
    timer.start();
    ListLines(t.platform, pace, workPerLine);
    timer.stop();
    state.PauseTiming();
    written += t.pty.settledBytes() - before;
    state.ResumeTiming();
  }
  state.counters["bytes_per_run"] =
      benchmark::Counter(static_cast<double>(written) / static_cast<double>(state.iterations()));
  beside.report(state, timer.mean());
}

using std::chrono_literals::operator""us;

// The terminal's floor, and the same with 20 us of work per line.
void BM_ScrollListingFloor(benchmark::State& state) { CatFloor(state, 0us); }
void BM_ScrollListingFloorSlowRecords(benchmark::State& state) { CatFloor(state, 20us); }
// The platform's own pacing: at most one picture per frame interval.
void BM_ScrollListingPaced(benchmark::State& state) { Listing(state, Pace::Paced, 0us); }
// The same with 20 us of work per line, as when every record is read from disk.
void BM_ScrollListingPacedSlowRecords(benchmark::State& state) { Listing(state, Pace::Paced, 20us); }
// For comparison: a picture after every line.
void BM_ScrollListingPresentEveryLine(benchmark::State& state) { Listing(state, Pace::PresentEveryLine, 0us); }

BENCHMARK(BM_ScrollListingFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScrollListingFloorSlowRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ScrollListingPaced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScrollListingPacedSlowRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ScrollListingPresentEveryLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace nvk
