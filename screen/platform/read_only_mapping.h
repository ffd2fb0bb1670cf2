#pragma once
// A read-only, shared view of an open file's bytes (mmap PROT_READ,
// MAP_SHARED): a read takes the file's own pages at the moment it is made, so
// changes made to the file are seen and nothing is copied ahead or kept, and
// it costs no system call. The view covers the file's length when it was
// made; it is never read outside that length. A file that another program
// cuts shorter than its view must be mapped anew before the view is read
// again: a read of a page the file no longer has faults (SIGBUS), so a scan
// maps its files anew after every pause (LetterScan::remapFiles).
#include <cstddef>
#include <cstdint>

namespace nvk {

class ReadOnlyMapping {
 public:
  ReadOnlyMapping() = default;
  // Maps the whole of an open file as it is now. Stays empty (nothing mapped)
  // for an empty file or when the mapping cannot be made.
  explicit ReadOnlyMapping(int fd);
  ReadOnlyMapping(ReadOnlyMapping&& other) noexcept;
  ReadOnlyMapping& operator=(ReadOnlyMapping&& other) noexcept;
  ReadOnlyMapping(const ReadOnlyMapping&) = delete;
  ReadOnlyMapping& operator=(const ReadOnlyMapping&) = delete;
  ~ReadOnlyMapping();

  bool empty() const { return size_ == 0; }
  // The bytes mapped: the file's length when the view was made.
  size_t size() const { return size_; }
  // Copies the bytes from offset up to count that lie within the view into
  // out; returns how many (0 from the view's end on).
  size_t copy(uint64_t offset, char* out, size_t count) const;
  void unmap();

 private:
  const char* bytes_ = nullptr;
  size_t size_ = 0;
};

}  // namespace nvk
