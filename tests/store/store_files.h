#pragma once
// Reading and writing the raw bytes of data base files in store tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <unistd.h>

namespace nvk {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every file of a directory by name, with its bytes; a folder inside shows as
// "<directory>", a link as "-> " and where it leads, anything else (a FIFO,
// which reading would wait on) as "<special>".
inline std::map<std::string, std::string> DirectoryFiles(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string& shown = files[entry.path().filename().string()];
    if (entry.is_symlink()) shown = "-> " + std::filesystem::read_symlink(entry.path()).string();
    else if (entry.is_directory()) shown = "<directory>";
    else if (entry.is_regular_file()) shown = FileBytes(entry.path());
    else shown = "<special>";
  }
  return files;
}

// For tests with a FIFO where a data base file should be: an open or read
// that waited on it for good ends the test process (SIGALRM) instead.
struct HangGuard {
  HangGuard() { ::alarm(20); }
  ~HangGuard() { ::alarm(0); }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
};

// 16-bit values low byte first, as the map and the indexes hold them.
inline std::string Words(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out;
}

// A value followed by blanks up to a width.
inline std::string Padded(const std::string& value, size_t width) {
  std::string out = value;
  out.resize(width, ' ');
  return out;
}

// A record map of 9999 words: the slot counter first, then each (record
// number, slot) pair at the record's place; every other word 0.
inline std::string MapBytes(int counter, std::initializer_list<std::pair<int, int>> mapped) {
  std::string map(19998, '\0');
  map.replace(0, 2, Words({counter}));
  for (auto [number, slot] : mapped) map.replace(static_cast<size_t>(number - 1) * 2, 2, Words({slot}));
  return map;
}

// The aircraft install record's slot, spelled out field by field.
inline std::string InstallSlotBytes() {
  return Padded("SKYHAWK N1190F", 20) + Padded("1", 2) + Padded("172N", 5) + Padded("LYCOMBING", 15) +
         Padded("", 5) + Padded("", 5) + Padded("CESSNA", 15) + Padded("", 4) + Padded("", 25) + Padded("42", 5) +
         Padded("", 6) + Padded("", 6) + Padded("37", 3) + Padded("532", 4) + Padded("12000", 5) + Padded("", 10) +
         Padded("", 3) + Padded("4500", 6) + Padded("", 50) + Padded("DUMMY RECORD FOR INSTALL", 42);
}

}  // namespace nvk
