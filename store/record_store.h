#pragma once
// The record store: the data file, the record map ("RECORD.IDX") and the
// letter indexes ("A.IDX" to "Z.IDX") of one data base directory, and the
// operations the finder, the editor and the listings run on them through the
// current record. Each operation opens what it needs and closes it before it
// returns; a scan (LetterScan) holds its files for its own length, or for the
// length of the ScanFiles it shares with other scans.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/platform/dos_files.h"
#include "store/current_record.h"
#include "store/data_base_files.h"
#include "store/record_layout.h"

namespace nvk {

struct RecordStore {
  RecordStore(const DosFiles& dosFiles, const RecordLayout& recordLayout, std::string& dataDirectory, bool checkFiles)
      : files(dosFiles), layout(recordLayout), directory(dataDirectory), checkFilesFirst(checkFiles) {}

  const DosFiles& files;
  const RecordLayout& layout;
  // The configured data directory (AirportDir or AircraftDir), a plain prefix
  // of every file name; the new-data-base flow changes it for the run.
  std::string& directory;
  // Aircraft program: look for RECORD.IDX and the data file before a read or
  // write touches them, and abandon the operation after missingFileNotice
  // when one is missing. The store shows no screen itself: the run gives it
  // the program's notice.
  bool checkFilesFirst;
  std::function<void()> missingFileNotice;

  RecordState CurrentRecord;
  bool ScanAborted = false;  // the user stopped a scan with Escape
};

// How a write that can be refused ended.
enum class StoreOutcome {
  Done,
  NameRefused,     // the name's first character cannot name an index file; nothing written
  SlotsExhausted,  // the slot counter (or the letter index) would pass 32767; nothing written
  Abandoned,       // nothing written: aircraft program, a file was missing and the message has
                   // been shown; either program, a rewrite without a data slot (no record was read)
};

// The message for a refused save (NameRefused, SlotsExhausted); "" for the others.
std::string StoreOutcomeMessage(StoreOutcome outcome);

// Reads RecordNumber through the map into RecordFields, DataSlot, NoSuchRecord,
// the files opened for this read alone (a scan reads through LetterScan::read).
// No record (NoSuchRecord set, DataSlot 0, RecordFields as they were): a map
// value below 2, a number outside 2 to 9999, a slot past the end of the data
// file, a directory standing where the map or the data file should be, and in
// the aircraft program a read abandoned for a missing file.
void ReadRecordByNumber(RecordStore& store);
// Writes RecordFields into slot DataSlot (cut or blank-filled to each width).
void RewriteRecord(RecordStore& store);
// The slot counter, position 1 of the record map (PromptNewRecordNumber adds 1):
// 1 for a missing or empty map; never below the slots the data file holds, so
// the proposal is the slot the next append takes. Reads only, creates nothing.
int16_t ReadSlotCounter(RecordStore& store);
// A new record under RecordNumber (2 to 9999): map, data slot, then the
// letter index of its name's initial; DataSlot is the new slot and
// NewRecordPending is cleared. A refusal writes nothing and leaves both.
StoreOutcome AppendRecord(RecordStore& store);
// Appends when NewRecordPending is set, rewrites otherwise.
StoreOutcome SaveCurrentRecord(RecordStore& store);
// Deletes RecordNumber: map position to 0, then out of the letter index of the
// name's initial as stored in the data file, then out of every other letter
// index A to Z that still lists it. A missing file is not created.
void DeleteCurrentRecord(RecordStore& store);

// The file name of the letter index of an initial ("A" gives directory + "A.IDX").
std::string LetterIndexName(const RecordStore& store, char initial);
// Whether a name's first character can name a letter index file.
bool InitialCanNameIndex(const std::string& name);
// Appends RecordNumber to the index (named as LetterIndexName gives it) and clears NewRecordPending.
void AddToLetterIndex(RecordStore& store, const std::string& indexName);
// True when the number was found there and taken out (every copy of it);
// otherwise the index is left as it was. A missing index is not created.
bool RemoveFromLetterIndex(RecordStore& store, const std::string& indexName);

// The record map and the data file of a scan, each opened and mapped for
// reading by the first record read that needs it, and held until close() or
// the end of the ScanFiles. A LetterScan has its own; several letter scans
// of one store operation (a listing A to Z) share one given to them, so the
// files are not mapped anew for each letter. It must outlive those scans.
class ScanFiles {
 public:
  explicit ScanFiles(RecordStore& store) : store_(store) {}
  ScanFiles(const ScanFiles&) = delete;
  ScanFiles& operator=(const ScanFiles&) = delete;
  // Maps the open files anew at their present lengths: after a pause, in which
  // another program may have cut a file shorter than its mapping (a read there
  // would fault).
  void remapFiles();
  void close();

 private:
  friend class LetterScan;
  RecordStore& store_;
  std::optional<RecordMapFile> map_;
  std::optional<DataFile> data_;
};

// A scan of one letter index, A to Z: the index is read as the scan begins (a
// directory standing in its place reads as an empty index), and its records
// are read through the scan (read), with the record map and the data file of
// its ScanFiles; those stay open until the scan ends, whichever way it ends,
// or with a shared ScanFiles until that ends. Each scan makes the aircraft
// program's existence checks at its first read of each file, and shows the
// message at most once. Every record is still read from the file when it is
// needed: through a read-only shared mapping of each file, made when the file
// is opened and undone when it is closed, so a read costs no system call and
// sees the file as it is at that moment (pread where a file cannot be mapped).
class LetterScan {
 public:
  // With files of its own.
  LetterScan(RecordStore& store, char letter);
  // Through files shared with the other scans of one store operation.
  LetterScan(ScanFiles& files, char letter);
  ~LetterScan();
  LetterScan(const LetterScan&) = delete;
  LetterScan& operator=(const LetterScan&) = delete;

  // The index's end position, clamped to the positions the file holds (1: empty).
  long endPosition() const;
  // The record number at a position 2 to endPosition(); 0 for an entry
  // outside 2 to 9999, which the scan skips.
  int16_t numberAt(long position) const;
  // Reads record number into the current record as ReadRecordByNumber does
  // (RecordNumber, RecordFields, DataSlot, NoSuchRecord), through the scan's files.
  void read(int16_t number);
  // The scan's files mapped anew at their present lengths (ScanFiles::remapFiles).
  void remapFiles() { files_.remapFiles(); }
  void close();
  RecordStore& store() const { return store_; }

 private:
  LetterScan(ScanFiles& files, RecordStore& store, char letter);
  // The record map (the data file) for this scan's reads, at its first read:
  // the existence check, then the file opened and mapped unless the
  // ScanFiles has it open already. False, and the scan abandoned, when it
  // cannot be read.
  bool openMap();
  bool openData();

  RecordStore& store_;
  ScanFiles own_;     // used when the scan is given no files to share
  ScanFiles& files_;  // own_, or the shared files
  std::optional<LetterIndexFile> index_;
  std::vector<int16_t> entries_;  // positions 2 to the end position, as the scan began
  // The files this scan reads through, its ScanFiles's; set by openMap and openData.
  RecordMapFile* map_ = nullptr;
  DataFile* data_ = nullptr;
  // A file was missing (the aircraft program's message is shown once per
  // scan) or a directory stands in its place: no record for the rest of the scan.
  bool abandoned_ = false;
};

}  // namespace nvk
