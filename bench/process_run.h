#pragma once
// Programs run as a user runs them, for the benchmarks that time a whole
// run: fork, exec, wait, timed from the fork to the end, the output thrown
// away; and the peak memory of a run, its VmHWM read from /proc as it exits
// (stopped there by ptrace). wait4's ru_maxrss would also count the pages the
// child held of the benchmark between fork and exec. TimedRuns times a
// benchmark's runs of a program that way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace nvk::bench {

struct Finished {
  int status = -1;  // the exit status; -1 when it did not exit
  double seconds = 0;
};

namespace process_run_detail {

inline std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The child's side of a run: output thrown away, then the program.
[[noreturn]] inline void Exec(std::vector<char*>& argv, bool traced) {
  if (traced) ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace process_run_detail

// Runs a program to its end, timed from the fork.
inline Finished RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv = process_run_detail::Argv(args);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) process_run_detail::Exec(argv, false);
  Finished f;
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return f;
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

// The largest resident size of a run of the program, in KiB, counted from its
// exec on; -1 when it cannot be had or the run fails.
inline long PeakKiB(const std::vector<std::string>& args) {
  std::vector<char*> argv = process_run_detail::Argv(args);
  const pid_t pid = ::fork();
  if (pid == 0) process_run_detail::Exec(argv, true);
  if (pid < 0) return -1;
  long peak = -1;
  int status = 0;
  bool first = true;
  while (::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
    int pass = 0;  // the signal to pass on
    if (first) {   // the stop at the exec
      first = false;
      ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      std::ifstream in("/proc/" + std::to_string(pid) + "/status");
      for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stol(line.substr(6));
    } else {
      pass = WSTOPSIG(status);
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? peak : -1;
}

inline std::optional<std::string> OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= dirs.size();) {
    const size_t end = std::min(dirs.find(':', at), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(at, end - at)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return std::nullopt;
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Times each of a benchmark's runs of a program, prepare (untimed) before each
// one, and sets median_ms and, from one run more outside the time, peak_MB.
// Returns the median in seconds; 0, the benchmark skipped, when a run fails.
template <class Prepare>
double TimedRuns(benchmark::State& state, const std::vector<std::string>& args, Prepare&& prepare) {
  std::vector<double> times;
  for (auto _ : state) {
    prepare();
    const Finished f = RunProgram(args);
    if (f.status != 0) {
      state.SkipWithError((args[0] + " failed").c_str());
      return 0;
    }
    state.SetIterationTime(f.seconds);
    times.push_back(f.seconds);
  }
  const double median = Median(times);
  state.counters["median_ms"] = median * 1000;
  // The memory in a run of its own, outside the time: ptrace stops it at its exit.
  prepare();
  if (const long peak = PeakKiB(args); peak > 0) state.counters["peak_MB"] = static_cast<double>(peak) / 1024;
  return median;
}

}  // namespace nvk::bench
