#pragma once
// Records added to one data base, its files held open from the first add to
// the last: the record map from the start, the data file and each letter
// index from their first write. Each record is written as the store's append
// writes it (DataBaseFiles::append), checks and order alike: the slot counter,
// the number's map position, the data slot, the index's end position, the
// index entry; a missing data file or index is created at its write, as the
// store creates it. What the appender writes it keeps in memory, so nothing it
// wrote is read again. The map's positions and an index's end position are
// written through a shared mapping of the file (a store into the file's own
// pages: no system call, seen at once by any reader, kept when the process is
// killed); the data slot and the index entry, which lengthen their files, with
// pwrite. Like every mapping of a file, it faults if another program cuts the
// file shorter while the import runs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/data_base_files.h"

namespace nvk::nvdb {

class RecordAppender {
 public:
  // Opens the record map (which must exist) and reads it once; a data file or
  // letter index A to Z that stands there as anything but a regular file (a
  // directory, a FIFO) is refused before anything is written. Failures are
  // RuntimeErrors naming the file.
  explicit RecordAppender(const DataBaseFiles& files);
  ~RecordAppender();
  RecordAppender(const RecordAppender&) = delete;
  RecordAppender& operator=(const RecordAppender&) = delete;

  // Whether the number has a record (its map value is 2 or more).
  bool inUse(long number) const;
  // The slot the next append takes: after the slot counter and after every
  // slot the data file holds (DataBaseFiles::nextSlot).
  long nextSlot() const;
  // A new record under the number (2 to 9999), refused as the store refuses it.
  AppendResult append(int16_t number, const FieldTexts& fields);

  class HeldFile;

 private:
  // The letter index of an initial, opened at its first use; null when it is
  // missing and create is not set.
  HeldFile* indexFor(char initial, bool create);

  DataBaseFiles files_;  // a copy; the DosFiles it refers to must outlive the appender
  std::unique_ptr<HeldFile> map_;
  std::unique_ptr<HeldFile> data_;  // null until the data file exists
  std::vector<int16_t> slots_;      // the map's values by number, 0 to 9999 (0 where the file has none)
  int16_t rawCounter_ = 0;          // position 1 as stored
  std::array<std::unique_ptr<HeldFile>, 256> indexes_;  // by initial, upper-cased
  std::array<bool, 256> indexMissing_{};                // looked for and not there
};

}  // namespace nvk::nvdb
