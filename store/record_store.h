#pragma once
// The record store: the data file, the record map ("RECORD.IDX") and the
// letter indexes ("A.IDX" to "Z.IDX") of one data base directory, and the
// operations the finder, the editor and the listings run on them through the
// current record. Each operation opens what it needs and closes it before it
// returns; a scan (LetterScan) holds its files for its own length.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "screen/platform/dos_files.h"
#include "store/current_record.h"
#include "store/record_layout.h"

namespace nvk {

class LetterScan;
class ScanHold;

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
  LetterScan* openScan = nullptr;  // the scan whose files record reads use
  ScanHold* openHold = nullptr;    // the scans inside it share its mapped files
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

// Reads RecordNumber through the map into RecordFields, DataSlot, NoSuchRecord.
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

// A scan of one letter index, A to Z: the index is read as the scan begins (a
// directory standing in its place reads as an empty index);
// the record map and the data file are opened by its first record read and
// stay open until it ends, whichever way it ends; ReadRecordByNumber uses them
// meanwhile (the aircraft program's message shows at most once per scan).
// Every record is still read from the file when it is needed: through a
// read-only shared mapping of each file, made when the file is opened and
// undone when the scan ends, so a read costs no system call and sees the
// file as it is at that moment (pread where a file cannot be mapped).
class LetterScan {
 public:
  LetterScan(RecordStore& store, char letter);
  ~LetterScan();
  LetterScan(const LetterScan&) = delete;
  LetterScan& operator=(const LetterScan&) = delete;

  // The index's end position, clamped to the positions the file holds (1: empty).
  long endPosition() const;
  // The record number at a position 2 to endPosition(); 0 for an entry
  // outside 2 to 9999, which the scan skips.
  int16_t numberAt(long position) const;
  // Maps the open files anew at their present lengths, this scan's and the
  // scans it is nested in: after a pause, in which another program may have
  // cut a file shorter than its mapping (a read there would fault).
  void remapFiles();
  void close();

 private:
  struct Files;
  friend void ReadRecordByNumber(RecordStore& store);
  friend class ScanHold;
  RecordStore& store_;
  LetterScan* outer_ = nullptr;  // the scan that was open before this one
  std::unique_ptr<Files> files_;
};

// One store operation made of several letter scans (a listing A to Z): the
// record map and the data file, opened and mapped by the first record read of
// a scan inside it, stay so until it ends, whichever way it ends, and every
// LetterScan inside it reads through them, so the files are not mapped anew
// for each letter. Each scan still makes the aircraft program's existence
// checks, and every record is still read from the file when it is needed.
class ScanHold {
 public:
  explicit ScanHold(RecordStore& store);
  ~ScanHold();
  ScanHold(const ScanHold&) = delete;
  ScanHold& operator=(const ScanHold&) = delete;
  void close();

 private:
  struct Files;
  friend class LetterScan;
  friend void ReadRecordByNumber(RecordStore& store);
  RecordStore& store_;
  ScanHold* outer_ = nullptr;  // the hold that was open before this one
  std::unique_ptr<Files> files_;
};

}  // namespace nvk
