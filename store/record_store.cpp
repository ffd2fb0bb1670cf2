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
  cr.DataSlot = 0;
  cr.NoSuchRecord = true;
}

}  // namespace

// The record map and the data file of a scan, each opened and mapped for
// reading by the first record read that needs it.
struct ScanHold::Files {
  std::optional<RecordMapFile> map;
  std::optional<DataFile> data;
};

struct LetterScan::Files {
  std::optional<LetterIndexFile> index;
  std::vector<int16_t> entries;  // positions 2 to the end position, as the scan began
  ScanHold::Files own;           // used when the scan runs inside no ScanHold
  // The files record reads use, own's or the hold's; set by the first record
  // read of the scan, after the existence checks.
  RecordMapFile* map = nullptr;
  DataFile* data = nullptr;
  // A file was missing (the aircraft program's message is shown once per
  // scan) or a directory stands in its place: no record for the rest of the scan.
  bool abandoned = false;
};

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

  if (LetterScan* scan = store.openScan) {
    LetterScan::Files& f = *scan->files_;
    ScanHold::Files& held = store.openHold != nullptr ? *store.openHold->files_ : f.own;
    if (!f.map && !f.abandoned) {
      const bool present = FilesPresent(store, true, false);
      if (present && !held.map) {
        held.map = FilesOf(store).openMapForReading();
        if (held.map) held.map->mapForReading();
      }
      if (present && held.map) {
        f.map = &*held.map;
      } else {
        f.abandoned = true;
      }
    }
    if (f.abandoned) return NoRecord(cr);
    cr.DataSlot = f.map->slotOf(cr.RecordNumber);
    if (cr.DataSlot == 0) return NoRecord(cr);
    if (!f.data) {
      const bool present = FilesPresent(store, false, true);
      if (present && !held.data) {
        held.data = FilesOf(store).openDataForReading();
        if (held.data) held.data->mapForReading();
      }
      if (!present || !held.data) {
        f.abandoned = true;
        return NoRecord(cr);
      }
      f.data = &*held.data;
    }
    if (!f.data->readHeldSlot(cr.DataSlot, cr.RecordFields)) NoRecord(cr);
    return;
  }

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
  cr.DataSlot = r.slot;
  cr.NewRecordPending = false;  // the letter index has it
  return StoreOutcome::Done;
}

StoreOutcome SaveCurrentRecord(RecordStore& store) {
  return store.CurrentRecord.NewRecordPending ? AppendRecord(store) : Rewrite(store);
}

void DeleteCurrentRecord(RecordStore& store) {
  RecordState& cr = store.CurrentRecord;
  if (!IsRecordNumber(cr.RecordNumber)) return;
  const DataBaseFiles db = FilesOf(store);
  std::string name = cr.RecordFields[1];
  if (std::optional<RecordMapFile> map = db.openExistingMap(true)) {
    if (const int16_t slot = map->slotOf(cr.RecordNumber); slot != 0) {
      if (const auto data = db.openExistingData())
        if (const auto stored = data->readHeldSlot(slot)) name = (*stored)[1];
    }
    map->write(cr.RecordNumber, 0);
  }
  std::string filedUnder;
  if (InitialCanNameIndex(name)) {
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

LetterScan::LetterScan(RecordStore& store, char letter)
    : store_(store), outer_(store.openScan), files_(std::make_unique<Files>()) {
  files_->index = FilesOf(store).openIndexForReading(letter);
  if (files_->index) files_->entries = files_->index->entries();  // a directory there is an empty index
  store_.openScan = this;
}

LetterScan::~LetterScan() { close(); }

long LetterScan::endPosition() const { return static_cast<long>(files_->entries.size()) + 1; }

int16_t LetterScan::numberAt(long position) const {
  if (position < 2 || position > endPosition()) return 0;
  const int16_t number = files_->entries[static_cast<size_t>(position - 2)];
  return IsRecordNumber(number) ? number : int16_t{0};
}

void LetterScan::remapFiles() {
  for (LetterScan* scan = this; scan != nullptr; scan = scan->outer_) {
    if (scan->files_->map) scan->files_->map->mapForReading();
    if (scan->files_->data) scan->files_->data->mapForReading();
  }
}

void LetterScan::close() {
  files_->index.reset();
  files_->map = nullptr;
  files_->data = nullptr;
  files_->own.map.reset();
  files_->own.data.reset();
  if (store_.openScan == this) store_.openScan = outer_;
}

ScanHold::ScanHold(RecordStore& store) : store_(store), outer_(store.openHold), files_(std::make_unique<Files>()) {
  store_.openHold = this;
}

ScanHold::~ScanHold() { close(); }

void ScanHold::close() {
  // A scan still open inside the hold opens its own files at its next read.
  for (LetterScan* scan = store_.openScan; scan != nullptr; scan = scan->outer_) {
    LetterScan::Files& f = *scan->files_;
    if (files_->map && f.map == &*files_->map) f.map = nullptr;
    if (files_->data && f.data == &*files_->data) f.data = nullptr;
  }
  files_->map.reset();
  files_->data.reset();
  if (store_.openHold == this) store_.openHold = outer_;
}

}  // namespace nvk
