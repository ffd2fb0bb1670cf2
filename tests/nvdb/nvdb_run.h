#pragma once
// Running the tool in tests: its arguments and standard input in, exit status
// and both output streams out; and single words of map and index files.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "nvdb/commands.h"
#include "tests/store/store_files.h"

namespace nvk::nvdb {

struct NvdbRun {
  int status = -1;
  std::string out, err;
};

inline NvdbRun Nvdb(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  Streams io{in, out, err};
  NvdbRun run;
  run.status = RunNvdb(args, io);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Writes a 16-bit value at a position (from 1) of a map or index file, growing it when needed.
inline void SetWord(const std::filesystem::path& file, long position, int value) {
  std::string bytes = FileBytes(file);
  const auto at = static_cast<size_t>(position - 1) * 2;
  if (bytes.size() < at + 2) bytes.resize(at + 2, '\0');
  bytes.replace(at, 2, Words({value}));
  WriteBytes(file, bytes);
}

inline int GetWord(const std::filesystem::path& file, long position) {
  const std::string bytes = FileBytes(file);
  const auto at = static_cast<size_t>(position - 1) * 2;
  if (bytes.size() < at + 2) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                                    (static_cast<uint8_t>(bytes[at + 1]) << 8)));
}

}  // namespace nvk::nvdb
