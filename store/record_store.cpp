/*
 * Runs single reads, rewrites, appends and deletions, and whole letter scans, on the store's
 * CurrentRecord, which carries both the arguments and the results. A read takes RecordNumber
 * through the map to DataSlot and from that slot to RecordFields; a rewrite then relies on the
 * DataSlot the read left. Single operations let their files close on return, while a LetterScan
 * reads through pointers into a ScanFiles that stays open between records.
 */
#include "store/record_store.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "store/data_base_files.h"

namespace nvk {

namespace {

constexpr const char* NameRefusedMessage =
    "A NAME must not begin with a blank or any of  \\ / : * ? \" < > | . + , ; = [ ]";
constexpr const char* DataBaseFullMessage = "The data base is full: no more records can be added.";

DataBaseFiles FilesOf(const RecordStore& store) {
  return DataBaseFiles(store.files, store.layout, store.directory);
}

// Aircraft program: whether the files an operation is about to touch exist;
// when one does not, the operation is abandoned after the notice.
bool FilesPresent(RecordStore& store, bool map, bool data) {
  if (!store.checkFilesFirst) return true;
  const DataBaseFiles db = FilesOf(store);
  if ((!map || store.files.exists(db.mapName())) && (!data || store.files.exists(db.dataName()))) return true;
  if (store.missingFileNotice) store.missingFileNotice();
  return false;
}

// A read that found no record, or was abandoned: nothing may act on the fields.
void NoRecord(RecordState& cr) {
  // Slot 0 is below 2, so a rewrite after a failed read is abandoned and cannot reach the slot of
  // an earlier record.
  cr.DataSlot = 0;
  cr.NoSuchRecord = true;
}

}  // namespace

std::string StoreOutcomeMessage(StoreOutcome outcome) {
  switch (outcome) {
    case StoreOutcome::NameRefused: return NameRefusedMessage;
    case StoreOutcome::SlotsExhausted: return DataBaseFullMessage;
    case StoreOutcome::Done:
    case StoreOutcome::Abandoned: break;
  }
  return "";
}

void ReadRecordByNumber(RecordStore& store) {
  RecordState& cr = store.CurrentRecord;
  cr.NoSuchRecord = false;

  const DataBaseFiles db = FilesOf(store);
  if (!FilesPresent(store, true, false)) return NoRecord(cr);
  {
    const std::optional<RecordMapFile> map = db.openMapForReading();
    cr.DataSlot = map ? map->slotOf(cr.RecordNumber) : int16_t{0};
  }  // the map is closed before the data file is opened
  if (cr.DataSlot == 0) return NoRecord(cr);
  if (!FilesPresent(store, false, true)) return NoRecord(cr);
  // No record when the map points past the end of the data file.
  std::optional<DataFile> data = db.openDataForReading();
  if (!data || !data->readHeldSlot(cr.DataSlot, cr.RecordFields)) NoRecord(cr);
}

namespace {

StoreOutcome Rewrite(RecordStore& store) {
  const RecordState& cr = store.CurrentRecord;
  if (cr.DataSlot < 2) return StoreOutcome::Abandoned;
  if (!FilesPresent(store, false, true)) return StoreOutcome::Abandoned;
  FilesOf(store).rewrite(cr.DataSlot, cr.RecordFields);
  return StoreOutcome::Done;
}

}  // namespace

void RewriteRecord(RecordStore& store) { Rewrite(store); }

int16_t ReadSlotCounter(RecordStore& store) {
  const long next = FilesOf(store).nextSlot();
  // The counter is one below the next slot: next slot 6 gives 5, and the prompt proposes 6. The
  // cap is applied while the value is still a long, before the narrowing to int16_t.
  return static_cast<int16_t>(std::min<long>(next - 1, db::HighestSlot));
}

StoreOutcome AppendRecord(RecordStore& store) {
  RecordState& cr = store.CurrentRecord;
  if (!FilesPresent(store, true, true)) return StoreOutcome::Abandoned;
  const AppendResult r = FilesOf(store).append(cr.RecordNumber, cr.RecordFields);
  switch (r.refusal) {
    case AppendRefusal::NameCannotNameIndex: return StoreOutcome::NameRefused;
    case AppendRefusal::DataBaseFull: return StoreOutcome::SlotsExhausted;
    case AppendRefusal::None: break;
  }
  // Reached when nothing was refused; a refusal has returned above, so a pending record is still
  // pending and another save appends again.
  cr.DataSlot = r.slot;
  cr.NewRecordPending = false;  // the letter index has it
  return StoreOutcome::Done;
}

StoreOutcome SaveCurrentRecord(RecordStore& store) {
  return store.CurrentRecord.NewRecordPending ? AppendRecord(store) : Rewrite(store);
}

void DeleteCurrentRecord(RecordStore& store) {
  RecordState& cr = store.CurrentRecord;
  // Map position 1 is the slot counter, so number 1 must not get as far as the write of 0 below.
  if (!IsRecordNumber(cr.RecordNumber)) return;
  const DataBaseFiles db = FilesOf(store);
  // Used when the stored name cannot be read; otherwise the stored one replaces it, since the
  // field may have been edited without a save.
  std::string name = cr.RecordFields[1];
  if (std::optional<RecordMapFile> map = db.openExistingMap(true)) {
    // The slot has to be looked up before the map entry is zeroed, as the map is the way to the
    // stored name.
    if (const int16_t slot = map->slotOf(cr.RecordNumber); slot != 0) {
      if (const auto data = db.openExistingData())
        if (const auto stored = data->readHeldSlot(slot)) name = (*stored)[1];
    }
    map->write(cr.RecordNumber, 0);
  }
  std::string filedUnder;
  if (InitialCanNameIndex(name)) {
    // A name that begins with a digit is filed outside A to Z, where the loop below does not look.
    filedUnder = LetterIndexName(store, name[0]);
    RemoveFromLetterIndex(store, filedUnder);
  }
  // A record renamed since it was added is listed under its old initial.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string index = LetterIndexName(store, letter);
    if (index != filedUnder) RemoveFromLetterIndex(store, index);
  }
}

std::string LetterIndexName(const RecordStore& store, char initial) { return FilesOf(store).indexName(initial); }

bool InitialCanNameIndex(const std::string& name) { return !name.empty() && InitialCanNameFile(name[0]); }

void AddToLetterIndex(RecordStore& store, const std::string& indexName) {
  FilesOf(store).openIndex(indexName).append(store.CurrentRecord.RecordNumber);
  store.CurrentRecord.NewRecordPending = false;
}

bool RemoveFromLetterIndex(RecordStore& store, const std::string& indexName) {
  if (!IsRecordNumber(store.CurrentRecord.RecordNumber)) return false;
  std::optional<LetterIndexFile> index = FilesOf(store).openExistingIndex(indexName, true);
  return index && index->remove(store.CurrentRecord.RecordNumber);
}

void ScanFiles::remapFiles() {
  // The objects stay in place and only their mappings change, so the pointers running scans hold
  // remain good.
  if (map_) map_->mapForReading();
  if (data_) data_->mapForReading();
}

void ScanFiles::close() {
  map_.reset();
  data_.reset();
}

// Only a reference to own_ is passed, because own_ itself is built later, in the constructor
// called here.
LetterScan::LetterScan(RecordStore& store, char letter) : LetterScan(own_, store, letter) {}

LetterScan::LetterScan(ScanFiles& files, char letter) : LetterScan(files, files.store_, letter) {}

LetterScan::LetterScan(ScanFiles& files, RecordStore& store, char letter) : store_(store), own_(store), files_(files) {
  index_ = FilesOf(store).openIndexForReading(letter);
  if (index_) entries_ = index_->entries();  // a directory there is an empty index
}

LetterScan::~LetterScan() { close(); }

long LetterScan::endPosition() const { return static_cast<long>(entries_.size()) + 1; }

int16_t LetterScan::numberAt(long position) const {
  if (position < 2 || position > endPosition()) return 0;
  // Position 1 is the end position itself, so entries begin at 2: three entries give an end
  // position of 4, and position 4 is entries_[2].
  const int16_t number = entries_[static_cast<size_t>(position - 2)];
  return IsRecordNumber(number) ? number : int16_t{0};
}

namespace {

// A scan's first read of its record map (isMap) or its data file: the
// existence check, then the file opened and mapped for reading unless the
// shared files hold it already. Null when it cannot be read.
template <class File, class Open>
File* HeldForScan(RecordStore& store, bool isMap, std::optional<File>& held, Open open) {
  // Comes before the test of held, so a scan makes the check even when another scan has opened the
  // file.
  if (!FilesPresent(store, isMap, !isMap)) return nullptr;
  if (!held) {
    held = open();
    if (held) held->mapForReading();
  }
  return held ? &*held : nullptr;
}

}  // namespace

bool LetterScan::openMap() {
  if (!abandoned_) map_ = HeldForScan(store_, true, files_.map_, [&] { return FilesOf(store_).openMapForReading(); });
  // Called while map_ is null, so an abandoned scan stays abandoned without a second check or
  // notice.
  abandoned_ = map_ == nullptr;
  return !abandoned_;
}

bool LetterScan::openData() {
  if (!abandoned_)
    data_ = HeldForScan(store_, false, files_.data_, [&] { return FilesOf(store_).openDataForReading(); });
  abandoned_ = data_ == nullptr;
  return !abandoned_;
}

void LetterScan::read(int16_t number) {
  RecordState& cr = store_.CurrentRecord;
  cr.RecordNumber = number;
  cr.NoSuchRecord = false;
  if (map_ == nullptr && !openMap()) return NoRecord(cr);
  cr.DataSlot = map_->slotOf(number);
  if (cr.DataSlot == 0) return NoRecord(cr);
  if (data_ == nullptr && !openData()) return NoRecord(cr);
  if (!data_->readHeldSlot(cr.DataSlot, cr.RecordFields)) NoRecord(cr);
}

void LetterScan::close() {
  index_.reset();
  map_ = nullptr;
  data_ = nullptr;
  // Has nothing to close when the scan shares files, so those stay open for the next letter.
  own_.close();
}

}  // namespace nvk
