#pragma once
// The files of one data base directory, byte for byte: the record map
// ("RECORD.IDX"), the data file of the record type and the letter indexes
// ("A.IDX" to "Z.IDX"), with the writes that add, change and remove records.
// It needs only the DOS files, a record layout and the directory prefix, so
// the programs and the nvdb tool share it. Values read from damaged files are
// checked before use: none is ever taken as an offset unchecked.
//
// The format, shared with the suite's other programs (every integer 16 bits,
// low byte first; a position p of a file of integers lies at byte 2 (p - 1)):
//
//   RECORD.IDX, the record map      offset      size  meaning
//     position 1                    0           2     slot counter: the highest data slot handed out (1: none)
//     position n, 2 to 9999         2 (n - 1)   2     the data slot of record n; below 2: no record n
//     (a new map has 9999 positions, 19998 bytes)
//   A.IDX to Z.IDX, a letter index  (one file per initial that can name one, "7.IDX" too)
//     position 1                    0           2     end position E; 1: empty
//     position p, 2 to E            2 (p - 1)   2     a record number filed under the initial
//   the data file (AIRPORT.DAT, AIRCRAFT.DAT: RecordLayout)
//     slot s, 2 up                  (s - 1) L   L     a record of length L: the 20 fields end to end,
//                                                     each blank-filled to its width; a field
//                                                     whose first byte is 255 is empty
//     slot 1                        0           L     unused, blanks
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/platform/dos_files.h"
#include "store/record_layout.h"

namespace nvk {

namespace db {
constexpr const char* RecordMapName = "RECORD.IDX";
constexpr const char* IndexSuffix = ".IDX";
constexpr int FirstRecordNumber = 2;
constexpr int LastRecordNumber = 9999;
constexpr long NewMapPositions = 9999;  // a new record map: 19998 bytes
constexpr int HighestSlot = 32767;      // the slot counter never passes it or wraps
constexpr long HighestIndexPosition = 32767;
constexpr char EmptyMarkerByte = '\xFF';
}  // namespace db

// The value cut to the width, or filled up to it with blanks.
std::string FitToWidth(const std::string& value, int width);
// Whether a character can begin an index file's name: not a blank, a control
// code, the empty marker 255, nor a character DOS refuses in a name
// (\ / : * ? " < > | . + , ; = [ ]), so no name leaves the directory.
bool InitialCanNameFile(char initial);
// Whether a record number can be stored: 2 to 9999.
constexpr bool IsRecordNumber(long number) {
  return number >= db::FirstRecordNumber && number <= db::LastRecordNumber;
}

// The record map, open. Position 1 is the slot counter; position n holds the
// data slot of record n or 0.
class RecordMapFile {
 public:
  explicit RecordMapFile(RecordFile file) : file_(std::move(file)) {}
  // The positions the file holds wholly.
  long positions() const { return file_.wholePositions(); }
  // The value stored at a position, unchecked; 0 past the end and for a last
  // entry the file holds only in part (the programs and nvdb read whole entries only).
  int16_t rawAt(long position) const;
  // Every position the file holds wholly, as stored, read at once: [0] is position 1.
  std::vector<int16_t> values() const;
  // The highest slot handed out: a value below 1 (an empty or damaged map) reads as 1.
  int16_t slotCounter() const;
  // The data slot of a record number; 0 for no record: the number is outside
  // 2 to 9999 or its value is below 2.
  int16_t slotOf(long number) const;
  void write(long position, int16_t value) { file_.writeInt(position, value); }
  // Reads through a read-only mapping of the file from here on (RecordFile::mapForReading).
  void mapForReading() { file_.mapForReading(); }

 private:
  RecordFile file_;
};

// The data file, open: slot s holds one record at byte (s - 1) x record length.
class DataFile {
 public:
  DataFile(RecordFile file, const RecordLayout& layout) : file_(std::move(file)), layout_(&layout) {}
  // The slots the file holds at least in part (a short last slot counts).
  long slots() const;
  // Whether a slot can hold a record: from 2 up to slots().
  bool holds(long slot) const { return slot >= 2 && slot <= slots(); }
  // The 20 fields of a slot, each at its full width (bytes past the end of the file are zeros).
  FieldTexts readSlot(long slot) const;
  // The same for a slot that can hold a record (2 up, begun in the file); nothing otherwise.
  std::optional<FieldTexts> readHeldSlot(long slot) const;
  // The same into fields, their storage reused (a scan reads thousands);
  // false, and fields left as they were, for a slot that holds no record.
  bool readHeldSlot(long slot, FieldTexts& fields);
  // Writes the 20 fields, each cut or blank-filled to its width. When the
  // file does not yet hold slot 1, slot 1 is written as blanks first; any
  // other gap a write leaves reads as zeros.
  void writeSlot(long slot, const FieldTexts& fields);
  // The 20 fields as the bytes of one slot.
  static std::string SlotBytes(const RecordLayout& layout, const FieldTexts& fields);
  // Reads through a read-only mapping of the file from here on (RecordFile::mapForReading).
  void mapForReading() { file_.mapForReading(); }

 private:
  RecordFile file_;
  const RecordLayout* layout_;
  std::string slotBytes_;  // the last slot read into fields
};

// A letter index, open. Position 1 is the end position E; positions 2 to E
// hold record numbers.
class LetterIndexFile {
 public:
  explicit LetterIndexFile(RecordFile file) : file_(std::move(file)) {}
  long positions() const { return file_.wholePositions(); }
  // Position 1 as stored (0 for an empty file, or one cut in that entry).
  int16_t rawEnd() const;
  // The end position clamped to the positions the file holds: 1 for an
  // empty index, a missing position 1 or a value below 1.
  long endPosition() const;
  int16_t rawAt(long position) const;
  // The entries of positions 2 to endPosition(), as stored.
  std::vector<int16_t> entries() const;
  // Whether E + 1 still fits a 16-bit position.
  bool canAppend() const { return endPosition() < db::HighestIndexPosition; }
  // Writes E + 1 to position 1, then the number to position E + 1. Refused
  // (false, nothing written) when the index is full.
  bool append(int16_t number);
  // Takes every entry equal to the number out, each by moving the last entry
  // into its place and lowering E; true when there was one. Nothing else changes.
  bool remove(int16_t number);
  // Writes a whole index: E = number count + 1, then the numbers.
  void writeAll(const std::vector<int16_t>& numbers);

 private:
  RecordFile file_;
};

// Why an append was refused before any write.
enum class AppendRefusal {
  None,
  NameCannotNameIndex,  // the name's first character cannot name an index file
  DataBaseFull,         // the slot counter or the letter index would pass 32767
};

struct AppendResult {
  AppendRefusal refusal = AppendRefusal::None;
  int16_t slot = 0;  // the new data slot
};

class DataBaseFiles {
 public:
  DataBaseFiles(const DosFiles& files, const RecordLayout& layout, std::string directory)
      : files_(&files), layout_(&layout), directory_(std::move(directory)) {}

  const std::string& directory() const { return directory_; }
  const RecordLayout& layout() const { return *layout_; }
  const DosFiles& files() const { return *files_; }

  // File names: the directory prefix and the name joined.
  std::string mapName() const { return directory_ + db::RecordMapName; }
  std::string dataName() const { return directory_ + layout_->dataFileName; }
  // The letter index of an initial; a to z name the same file as A to Z.
  std::string indexName(char initial) const;

  bool mapExists() const { return files_->exists(mapName()); }
  bool dataExists() const { return files_->exists(dataName()); }

  // Opened for reading and writing; a missing file is created.
  RecordMapFile openMap() const;
  DataFile openData() const;
  LetterIndexFile openIndex(const std::string& indexFileName) const;
  LetterIndexFile openIndex(char initial) const { return openIndex(indexName(initial)); }
  // Opened for a read as the programs read: a missing file is created (a
  // missing directory is a path error), and a directory standing where the
  // file should be gives nothing, so the read finds no file there.
  std::optional<RecordMapFile> openMapForReading() const;
  std::optional<DataFile> openDataForReading() const;
  std::optional<LetterIndexFile> openIndexForReading(char initial) const;
  // Opened only when the file exists, nothing created; read-only unless writable.
  std::optional<RecordMapFile> openExistingMap(bool writable = false) const;
  std::optional<DataFile> openExistingData(bool writable = false) const;
  std::optional<LetterIndexFile> openExistingIndex(const std::string& indexFileName, bool writable = false) const;

  // The slot counter as the next append follows it (1 for a missing map).
  int16_t slotCounter() const;
  // The slots the data file holds (0 when it is missing), without opening it.
  long dataSlotsOnDisk() const;
  // The slot the next append takes: after the slot counter and after every
  // slot the data file holds, so a damaged counter never lets a new record
  // overwrite an old one. Above 32767 when the data base is full.
  long nextSlot() const;

  // A new record under the number (2 to 9999): everything is checked first
  // (a directory where one of the three files should be is RuntimeError 70,
  // a disk error); then the writes in their order: the record map (slot
  // counter, then the number's position), the data slot, the letter index of
  // the name's initial.
  AppendResult append(int16_t number, const FieldTexts& fields) const;
  // The fields into a slot (2 up); the map and the indexes stay as they are.
  void rewrite(int16_t slot, const FieldTexts& fields) const;

  // An empty data base: every file of it created empty or cut to no bytes
  // first, then the record map of 9999 positions (slot counter 1, every
  // other position 0), the 26 letter indexes (end position 1) and an empty
  // data file. progress is told each letter before its index is written.
  template <class Progress>
  void createEmpty(Progress&& progress) const {
    createMap();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      progress(letter);
      createIndex(letter);
    }
    createData();
  }
  void createEmpty() const {
    createEmpty([](char) {});
  }
  void createMap() const;
  void createIndex(char letter) const;
  void createData() const;

  // Writes a letter index anew beside the old one, as replacementName()
  // (created afresh, a stale one removed first), and renames it into place;
  // when that fails, the new file is removed and the old index stays.
  void replaceIndex(char initial, const std::vector<int16_t>& numbers) const;
  // The name the new index is written under until it takes the old one's place: "K.IDX.NEW".
  std::string replacementName(char initial) const;
  // Deletes the files of the directory whose names end in ".IDX", then those
  // ending in ".DAT": that one directory only, regular files only; a pattern
  // that matches nothing is no error. Returns how many were deleted.
  int deleteDataBaseFiles() const;

 private:
  const DosFiles* files_;
  const RecordLayout* layout_;
  std::string directory_;
};

}  // namespace nvk
