#pragma once
// Reading and writing the raw bytes of data base files in store tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace nvk {

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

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

}  // namespace nvk
