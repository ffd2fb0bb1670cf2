#pragma once
// The files of a data base directory as they stand, for reading: found by one
// listing of the directory (names matched without regard to case, as the
// programs find them), and only a regular file opened, without waiting on
// whatever else stands under its name (a FIFO, a device). Each file is read
// with few calls: whole, or a window of slots at a time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nvk::nvdb {

// Whether two file names are the same without regard to the case of their letters.
bool SameNoCase(std::string_view a, std::string_view b);

enum class FileKind { Missing, Regular, Directory, Fifo, Special };

// "a directory", "a FIFO", "a socket or device"; "" for a regular or missing file.
const char* KindText(FileKind kind);
// Whether something stands under a file's name that is no file: a directory, FIFO or device.
inline bool NotAFile(FileKind kind) { return kind != FileKind::Missing && kind != FileKind::Regular; }

// One file opened for reading, closed when it goes.
class OpenedFile {
 public:
  OpenedFile() = default;
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile& operator=(OpenedFile&& other) noexcept;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile();

  FileKind kind() const { return kind_; }
  bool regular() const { return kind_ == FileKind::Regular; }
  // The length it had when it was opened (0 unless regular).
  uint64_t bytes() const { return bytes_; }
  // count bytes from the offset into out, zeros past the end; how many came
  // from the file. RuntimeError when the read fails.
  size_t read(uint64_t offset, size_t count, char* out) const;
  // The whole file as it was opened.
  std::string readAll() const;

 private:
  friend class DataDirectory;
  int fd_ = -1;
  FileKind kind_ = FileKind::Missing;
  uint64_t bytes_ = 0;
  std::string path_;  // for messages
};

class DataDirectory {
 public:
  // Lists the directory; one that is missing or no directory lists nothing.
  explicit DataDirectory(std::filesystem::path hostDirectory);

  // The entry that stands for a file name: the name as spelled when it is
  // there, else the first entry equal to it without regard to case; "" when none.
  std::string find(std::string_view name) const;
  // Every entry's name, in the order the directory lists them.
  std::vector<std::string> names() const;
  // What stands under the name, without opening it.
  FileKind kindOf(std::string_view name) const;
  // Opens the file under the name (found as find() finds it) for reading
  // when it is a regular file; anything else only tells its kind.
  OpenedFile open(std::string_view name) const;
  // Removes an entry (a file or a link, never what a link leads to); false when it could not.
  bool remove(const std::string& entry) const;

 private:
  struct Entry {
    std::string name;
    unsigned char type;  // d_type of the listing
  };
  const Entry* entry(std::string_view name) const;
  std::filesystem::path path_;
  std::vector<Entry> entries_;
};

// The slots of a data file read a window at a time, so that reading slot
// after slot costs one read call per window and holds one window in memory.
class SlotWindow {
 public:
  SlotWindow(const OpenedFile& file, size_t slotLength, long windowSlots = 1024);
  // The bytes of a slot (1 up), zeros past the end of the file; valid until the next call.
  std::string_view slot(long slot);
  // The slots the file holds, a last one held only in part included.
  long slots() const;

 private:
  const OpenedFile* file_;
  size_t slotLength_;
  long windowSlots_;
  long first_ = 0;  // the first slot in the window, 0 when none is
  long held_ = 0;   // the slots in the window
  std::string window_;
};

}  // namespace nvk::nvdb
