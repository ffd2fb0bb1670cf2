#pragma once
// The data base files as the benchmarks' floors read them: straight from the
// file format (16-bit words stored low byte first, fixed-length slots counted
// from 1), with plain POSIX calls, sharing no code with the store. The big
// files (the record map, the data file) are mapped, so a record costs only
// the bytes it touches; a letter index is read whole into a buffer kept by
// the caller.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nvk::floor {

// The airport data file's layout, as the file format fixes it.
constexpr size_t AirportSlotLength = 267;
struct FieldAt {
  size_t offset, width;
};
constexpr FieldAt AirportName{0, 20}, State{20, 2}, Altitude{22, 5}, VorName{121, 15}, VorFrequency{136, 6};

// A whole file mapped read-only for the floor's one run; empty when missing or empty.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* at = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
      if (at != MAP_FAILED) {
        bytes_ = static_cast<const unsigned char*>(at);
        size_ = static_cast<size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (bytes_ != nullptr) ::munmap(const_cast<unsigned char*>(bytes_), size_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const unsigned char* bytes() const { return bytes_; }
  size_t size() const { return size_; }

 private:
  const unsigned char* bytes_ = nullptr;
  size_t size_ = 0;
};

// Reads a whole (small) file into bytes; empty when missing.
inline void ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  struct stat st{};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
  }
  ::close(fd);
}

// The 16-bit word at a position (from 1) of a file of words; 0 past its end.
inline int16_t WordAt(const unsigned char* bytes, size_t size, long position) {
  const auto at = static_cast<size_t>(position - 1) * 2;
  if (position < 1 || at + 2 > size) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

// A letter index read whole: its end position (clamped to the words it holds)
// and its record numbers.
struct LetterIndex {
  std::vector<unsigned char> bytes;
  long end = 1;
  void read(const std::string& path) {
    ReadWholeFile(path, bytes);
    end = WordAt(bytes.data(), bytes.size(), 1);
    const auto words = static_cast<long>(bytes.size() / 2);
    if (end > words) end = words;
  }
  int16_t numberAt(long position) const { return WordAt(bytes.data(), bytes.size(), position); }
};

// The byte offset of a record's slot in the data file, through the record
// map; -1 when the number has no record (map value below 2, number outside 2
// to 9999, slot past the end of the data file).
inline long SlotOffset(const MappedFile& map, const MappedFile& data, size_t slotLength, int16_t number) {
  if (number < 2 || number > 9999) return -1;
  const int16_t slot = WordAt(map.bytes(), map.size(), number);
  if (slot < 2) return -1;
  const size_t offset = static_cast<size_t>(slot - 1) * slotLength;
  if (offset + slotLength > data.size()) return -1;
  return static_cast<long>(offset);
}

}  // namespace nvk::floor
