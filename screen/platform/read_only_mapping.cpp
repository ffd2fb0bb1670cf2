/*
 * Maps a regular file's bytes read-only and copies ranges out of that view. bytes_ and size_
 * change together, so an empty object is a null pointer with size zero; moving, unmapping and the
 * bounds test in copy all rest on that pairing.
 */
#include "screen/platform/read_only_mapping.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace nvk {

ReadOnlyMapping::ReadOnlyMapping(int fd) {
  struct stat st{};
  // mmap refuses a length of zero, so an empty file leaves the object empty, as do a bad
  // descriptor and anything but a regular file.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return;
  if (static_cast<uintmax_t>(st.st_size) > std::numeric_limits<size_t>::max()) return;
  const auto length = static_cast<size_t>(st.st_size);
  void* at = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
  if (at == MAP_FAILED) return;  // the caller reads with pread instead
  bytes_ = static_cast<const char*>(at);
  size_ = length;
}

ReadOnlyMapping::ReadOnlyMapping(ReadOnlyMapping&& other) noexcept : bytes_(other.bytes_), size_(other.size_) {
  other.bytes_ = nullptr;
  other.size_ = 0;
}

ReadOnlyMapping& ReadOnlyMapping::operator=(ReadOnlyMapping&& other) noexcept {
  if (this != &other) {
    // The old view must go first, or its address would be overwritten and the mapping leaked.
    unmap();
    bytes_ = other.bytes_;
    size_ = other.size_;
    other.bytes_ = nullptr;
    other.size_ = 0;
  }
  return *this;
}

ReadOnlyMapping::~ReadOnlyMapping() { unmap(); }

size_t ReadOnlyMapping::copy(uint64_t offset, char* out, size_t count) const {
  if (offset >= size_) return 0;
  // The subtraction cannot wrap, since offset is below size_ here: size 100, offset 90 and count
  // 20 give 10.
  const size_t n = std::min(count, size_ - static_cast<size_t>(offset));
  std::memcpy(out, bytes_ + offset, n);
  return n;
}

void ReadOnlyMapping::unmap() {
  if (bytes_ != nullptr) ::munmap(const_cast<char*>(bytes_), size_);
  bytes_ = nullptr;
  size_ = 0;
}

}  // namespace nvk
