#pragma once
// Writing to a printer destination that may stall (a command that reads
// nothing, a named pipe whose reader hangs) without hanging the program.
#include <chrono>
#include <string_view>

namespace nvk {

enum class WriteResult { Done, TimedOut, Failed };

// Writes all bytes to a non-blocking descriptor, waiting while the reader
// catches up. TimedOut when the reader takes no byte for `patience`; Failed
// when the descriptor cannot be written (the reader has gone, a disk error).
WriteResult PatientWrite(int fd, std::string_view bytes, std::chrono::milliseconds patience);

}  // namespace nvk
