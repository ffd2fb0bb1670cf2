#pragma once
// Writing to a printer destination that may stall (a command that reads
// nothing, a named pipe whose reader hangs) without hanging the program.
#include <chrono>
#include <cstddef>
#include <string_view>

namespace nvk {

enum class WriteResult {
  Done,
  TimedOut,    // the reader has taken no byte for the patience
  Failed,      // the descriptor cannot be written (the reader has gone, a disk error)
  KeyWaiting,  // a key arrived while the reader was behind: the rest is not written yet
};

struct WriteOutcome {
  WriteResult result = WriteResult::Done;
  size_t written = 0;  // the bytes taken, from the front
};

// Writes the bytes to a non-blocking descriptor, waiting while the reader
// catches up. lastTaken is when the reader last took a byte (updated here),
// so that a stall is measured over several calls, however the program spent
// the time between them. While it waits, a byte arriving on keysFd (the
// terminal; -1 for none) ends the wait, so that the program can act on the
// key and write the rest later.
WriteOutcome PatientWrite(int fd, std::string_view bytes, std::chrono::steady_clock::time_point& lastTaken,
                          std::chrono::milliseconds patience, int keysFd = -1);

}  // namespace nvk
