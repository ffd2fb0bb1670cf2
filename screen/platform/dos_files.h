#pragma once
// Files under DOS names: "C:\NVK\AIRPORT\A.IDX" and plain Unix paths alike.
// Backslash and slash separate; every existing component is found without
// regard to case; a new file gets the name as the program spells it; a drive
// letter maps through a setting (NVKIT_DRIVE_C=/home/me/nvk).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "screen/platform/read_only_mapping.h"

namespace nvk {

class DosFiles {
 public:
  // base: directory that relative names start from (empty: the current directory).
  explicit DosFiles(std::filesystem::path base = {});

  // Drive letter mapping; fromEnvironment reads NVKIT_DRIVE_A to NVKIT_DRIVE_Z.
  void mapDrive(char letter, const std::filesystem::path& hostDir);
  void mapDrivesFromEnvironment();

  // The host path of a DOS name: existing components matched without regard to
  // case, missing ones kept as spelled. Throws RuntimeError 76 for a drive
  // letter that is not mapped.
  std::filesystem::path resolve(const std::string& dosName) const;

  // True when the name is a regular file that can be opened for reading.
  bool exists(const std::string& dosName) const;
  // True when the name is a directory (or a link to one).
  bool isDirectory(const std::string& dosName) const;
  // True when a directory, a FIFO or a socket stands under the name: nothing
  // a data base file can be written to (a device such as /dev/full can be).
  bool blocksAFile(const std::string& dosName) const;
  // The whole content of a file opened for reading (RuntimeError 53 when missing).
  std::string readAll(const std::string& dosName, size_t limit = 1 << 20) const;
  // Deletes the files matching a DOS pattern in its last component ("*.IDX");
  // returns how many were deleted.
  int deleteMatching(const std::string& dosPattern) const;
  // Renames a file, replacing the target if it exists.
  void rename(const std::string& fromDosName, const std::string& toDosName) const;
  // The program file for a DOS name: the name as it stands, then without ".EXE".
  std::optional<std::filesystem::path> findProgram(const std::string& dosName) const;

 private:
  std::filesystem::path base_;
  std::map<char, std::filesystem::path> drives_;
};

// A file of fixed-length records opened for random access. A missing file is
// created; positions count from 1; reading past the end gives zeros. A
// directory or a FIFO where the file should be cannot be opened:
// RuntimeError 70, a disk error. Nothing under the name is waited for; for
// openExisting anything but a regular file is no file.
class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const DosFiles& files, const std::string& dosName, size_t recordLength);
  // Opens as the constructor does, but gives nothing when a directory, FIFO
  // or device stands where the file should be, so a read can take it for a
  // missing file.
  static std::optional<RecordFile> openOrCreate(const DosFiles& files, const std::string& dosName,
                                                size_t recordLength);
  // Opens a file that exists, without creating it: nothing when the file (or
  // its directory) is missing. Read-only unless writable is set.
  static std::optional<RecordFile> openExisting(const DosFiles& files, const std::string& dosName,
                                                size_t recordLength, bool writable = false);
  // Creates the file afresh for reading and writing: refused (RuntimeError 75)
  // when anything stands under the name, a link included, which is never followed.
  static RecordFile createNew(const DosFiles& files, const std::string& dosName, size_t recordLength);
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  bool isOpen() const { return fd_ >= 0; }
  size_t recordLength() const { return length_; }
  std::string read(long position) const;
  // The same; got tells how many bytes came from the file (0: wholly past its end).
  std::string read(long position, size_t& got) const;
  // The same into out, its storage reused; returns got.
  size_t read(long position, std::string& out) const;
  // The file's length in bytes, and the positions it holds wholly.
  uint64_t byteSize() const;
  long wholePositions() const { return static_cast<long>(byteSize() / length_); }
  // Bytes at a byte offset, whatever the record length: count bytes read in
  // one call, zeros past the end; and the same for writing.
  std::string readBytes(uint64_t offset, size_t count) const;
  void writeBytes(uint64_t offset, const std::string& bytes);
  // Cuts the file to no bytes (a file created anew must not keep an old tail).
  void truncate();
  void write(long position, const std::string& bytes);
  // 16-bit little-endian integer records, as the map and index files hold them.
  int16_t readInt(long position) const;
  void writeInt(long position, int16_t value);
  // Reads from here on take the bytes the file holds now through a read-only
  // shared mapping, and bytes past its length with pread (the file may grow);
  // a file that cannot be mapped (empty, mmap failing) keeps reading with
  // pread. Called again, it maps the file anew at its present length, as after
  // a pause in which another program may have cut it shorter.
  void mapForReading();
  bool mapped() const { return !view_.empty(); }
  void close();

 private:
  // count bytes from the offset into out: from the mapping as far as it
  // reaches, the rest with pread; returns how many came from the file.
  size_t readInto(uint64_t offset, char* out, size_t count) const;

  int fd_ = -1;
  size_t length_ = 0;
  ReadOnlyMapping view_;
};

// Whether a DOS pattern with * and ? matches a name, without regard to case.
bool DosPatternMatches(const std::string& pattern, const std::string& name);

}  // namespace nvk
