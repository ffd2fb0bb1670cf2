#pragma once
// How many file descriptors the test process holds open: compared before and
// after an operation, it shows that the operation left none of its files open.
#include <cstddef>
#include <filesystem>

namespace nvk {

inline size_t OpenDescriptors() {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

}  // namespace nvk
