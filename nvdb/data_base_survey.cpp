#include "nvdb/data_base_survey.h"

#include <algorithm>
#include <bit>
#include <map>

#include "nvdb/field_values.h"
#include "screen/text_utils.h"

namespace nvk::nvdb {

namespace {

std::string Quoted(std::string_view storedName) { return "\"" + ExportedValue(storedName) + "\""; }

// Numbers as a list, the first few of them: "2, 3, 4 and 12 more".
std::string ListOf(const std::vector<std::string>& items) {
  constexpr size_t Shown = 10;
  std::string list;
  for (size_t i = 0; i < items.size() && i < Shown; ++i) list += (i == 0 ? "" : ", ") + items[i];
  if (items.size() > Shown) list += " and " + std::to_string(items.size() - Shown) + " more";
  return list;
}

// One survey in its steps, in the order its findings are reported: the
// record map and the data file, the slot counter, the map's entries, the
// letter indexes; then, for a report, the entries of deleted records, the
// numbers listed twice, each record against the index of its initial and
// the replacements a reindex left.
class Surveyor {
 public:
  Surveyor(const DataBase& db, const DataBaseImage& image)
      : db_(db),
        image_(image),
        layout_(db.layout()),
        mapName_(db.files().mapName()),
        dataName_(db.files().dataName()),
        slots_(std::min<long>(image.data.slots, db::HighestSlot)) {}

  Survey run(bool findings) {
    checkFiles();
    const bool counterBelow = checkSlotCounter();
    readMap();
    reportSharedSlots();
    findUnreachedSlots();
    readLetterIndexes();
    s_.mapLostRecords = counterBelow && !unmapped_.empty();
    if (!findings) return std::move(s_);  // the rest only reports
    reportUnmappedEntries();
    reportListedTwice();
    reportFiling();
    for (const std::string& left : image_.leftReplacements)
      note(ShownFileName(db_, left) + " is left from a reindex that did not finish: nvdb reindex removes it");
    return std::move(s_);
  }

 private:
  void damage(std::string text) { s_.findings.push_back({true, std::move(text)}); }
  void note(std::string text) { s_.findings.push_back({false, std::move(text)}); }
  // How a user takes a number out that no program can mend.
  std::string deleteHint(int number) const {
    return ": nvdb delete " + std::string(KindName(db_.kind())) + " " + db_.files().directory() + " " +
           std::to_string(number) + " takes the number out";
  }

  // The record map and the data file: what they are and their lengths.
  void checkFiles() {
    const DataFileImage& data = image_.data;
    if (NotAFile(image_.map.kind)) damage(mapName_ + " is " + KindText(image_.map.kind) + ", not a file");
    if (image_.map.bytes % 2 != 0)
      damage(mapName_ + " is " + std::to_string(image_.map.bytes) + " bytes long: its last entry, position " +
             std::to_string(image_.map.bytes / 2 + 1) + ", is cut and reads as 0");
    if (NotAFile(data.kind)) damage(dataName_ + " is " + KindText(data.kind) + ", not a file");
    if (data.kind == FileKind::Missing) note(dataName_ + " is missing: no record can be read");
    if (data.bytes % layout_.recordLength != 0)
      damage(dataName_ + " is " + std::to_string(data.bytes) + " bytes long, no whole number of " +
             std::to_string(layout_.recordLength) + "-byte slots");
  }

  // The slot counter against the data file: every append raises the counter
  // before it writes its slot, so the counter is the data file's last slot.
  // True when it is below the slots the data file holds.
  bool checkSlotCounter() {
    const std::vector<int16_t>& map = image_.map.values;
    const DataFileImage& data = image_.data;
    const int rawCounter = map.empty() ? 0 : map[0];
    const long counter = std::max(rawCounter, 1);
    const long held = std::max(data.slots, 1L);
    const std::string counterAgainst = mapName_ + ": slot counter " + std::to_string(rawCounter) + " is ";
    const std::string dataHolds = " the " + std::to_string(data.slots) + " slots " + dataName_ + " holds";
    const bool counterBelow = counter < held;
    if (counterBelow) {
      damage(counterAgainst + "below" + dataHolds);
    } else if (counter > held) {
      damage(counterAgainst + "above" + dataHolds + (counter >= db::HighestSlot ? ": every add is refused" : ""));
    }
    return counterBelow;
  }

  // Each map entry: the records, in number order, and which number owns each slot.
  void readMap() {
    const std::vector<int16_t>& map = image_.map.values;
    const DataFileImage& data = image_.data;
    ownerOfSlot_.assign(static_cast<size_t>(std::max(slots_, 1L)) + 1, 0);
    s_.recordOfNumber.assign(db::LastRecordNumber + 1, 0);
    s_.records.reserve(map.size());
    for (size_t i = 1; i < map.size(); ++i) {
      const int number = static_cast<int>(i + 1);
      const int slot = map[i];
      if (slot == 0) continue;
      // Built only for a finding: most entries have none.
      const auto what = [&] { return "record " + std::to_string(number) + ": map entry " + std::to_string(slot); };
      if (number > db::LastRecordNumber) {
        damage(mapName_ + " position " + std::to_string(number) + " holds " + std::to_string(slot) +
               ": no record number is above 9999");
        continue;
      }
      if (slot < 2) {
        damage(what() + " is no data slot (slots start at 2)");
        continue;
      }
      if (slot > slots_) {
        damage(what() + " is past the end of " + dataName_ + " (" + std::to_string(data.slots) + " slots)" +
               deleteHint(number));
        continue;
      }
      // A slot above the counter is one the counter should have passed: named
      // once, as a counter below the data file's slots.
      int& owner = ownerOfSlot_[static_cast<size_t>(slot)];
      if (owner != 0) {
        std::vector<int>& sharing = sharedSlots_[slot];
        if (sharing.empty()) sharing.push_back(owner);
        sharing.push_back(number);
      }
      owner = number;
      // A slot that holds no record: an add cut short between its map writes
      // and its data, after which a later add filled the gap with zeros.
      const std::string_view name = data.name(slot);
      if (name.front() == '\0') {
        damage(what() + (data.zeros[static_cast<size_t>(slot - 2)] ? " reaches a slot of zeros in "
                                                                : " reaches a slot whose name begins with byte 0 in ") +
               dataName_ + ", no record" + deleteHint(number));
        continue;
      }
      SurveyedRecord r;
      r.number = number;
      r.slot = slot;
      const char first = UpperCaseLetter(name.front());
      if (first >= 'A' && first <= 'Z') r.initial = first;
      s_.records.push_back(r);
      s_.recordOfNumber[static_cast<size_t>(number)] = static_cast<int>(s_.records.size());
    }
  }

  void reportSharedSlots() {
    for (const auto& [slot, numbers] : sharedSlots_) {
      std::vector<std::string> list;
      for (int n : numbers) list.push_back(std::to_string(n));
      damage("records " + ListOf(list) + " share data slot " + std::to_string(slot));
    }
  }

  // Slots that hold a record no map entry reaches: deleted records keep their slot.
  void findUnreachedSlots() {
    for (long slot = 2; slot <= slots_; ++slot)
      if (ownerOfSlot_[static_cast<size_t>(slot)] == 0 && image_.data.name(slot).front() != '\0')
        unreached_.push_back(slot);
  }

  void readLetterIndexes() {
    listedUnder_.assign(db::LastRecordNumber + 1, 0);
    listings_.assign(db::LastRecordNumber + 1, 0);
    for (int l = 0; l < 26; ++l) readLetterIndex(l);
  }

  // One letter index: its entries, the letters that list each number and how
  // often, and the entries whose number the map gives no slot.
  void readLetterIndex(int l) {
    const std::vector<int16_t>& map = image_.map.values;
    const char letter = static_cast<char>('A' + l);
    const PositionFile& index = image_.letters[static_cast<size_t>(l)];
    const std::string name = db_.files().indexName(letter);
    if (NotAFile(index.kind)) {
      damage(name + " is " + KindText(index.kind) + ", not a file");
      return;
    }
    if (!index.exists()) {
      note(name + " is missing: it counts as an empty index");
      return;
    }
    if (index.bytes % 2 != 0)
      damage(name + " is " + std::to_string(index.bytes) + " bytes long: its last entry is cut");
    if (index.values.empty()) {
      note(name + " is empty: it counts as an empty index");
      return;
    }
    long end = index.values[0];
    const long positions = static_cast<long>(index.values.size());
    if (end < 1) {
      damage(name + ": end position " + std::to_string(end) + " is below 1");
      end = 1;
    } else if (end > positions) {
      damage(name + ": end position " + std::to_string(end) + " is beyond the file's " + std::to_string(positions) +
             " positions");
      end = positions;
    }
    std::vector<IndexEntry>& entries = s_.letters[static_cast<size_t>(l)];
    entries.resize(static_cast<size_t>(end - 1));
    size_t kept = 0;
    for (long p = 2; p <= end; ++p) {
      const int number = index.values[static_cast<size_t>(p - 1)];
      if (!IsRecordNumber(number)) {
        damage(name + " position " + std::to_string(p) + " holds " + std::to_string(number) +
               ", no record number from 2 to 9999");
        continue;
      }
      const IndexEntry entry{letter, static_cast<int>(p), number};
      entries[kept++] = entry;
      listedUnder_[static_cast<size_t>(number)] |= 1u << l;
      uint8_t& times = listings_[static_cast<size_t>(number)];
      if (times == 1) anyListedTwice_ = true;
      if (times < 255) ++times;
      const bool mapped = static_cast<size_t>(number) <= map.size() && map[static_cast<size_t>(number - 1)] != 0;
      if (!mapped) unmapped_.push_back(entry);
    }
    entries.resize(kept);
  }

  // Index entries whose number the map gives no slot.
  void reportUnmappedEntries() {
    const DataFileImage& data = image_.data;
    if (!unmapped_.empty() && !unreached_.empty()) {
      // Both at once: the map has lost entries (or a delete ended between its
      // map write and its index writes); name the slots and the numbers.
      std::vector<std::string> slotList, numberList;
      for (long slot : unreached_) slotList.push_back(std::to_string(slot) + " " + Quoted(data.name(slot)));
      for (const IndexEntry& e : unmapped_)
        numberList.push_back(std::to_string(e.number) + " (" + db_.files().indexName(e.letter) + " position " +
                             std::to_string(e.position) + ")");
      damage(dataName_ + " slots " + ListOf(slotList) +
             " hold records no map entry reaches, while letter indexes list numbers that have no map entry: " +
             ListOf(numberList) +
             "; the record map has lost entries, or a delete was cut short");
      return;
    }
    for (const IndexEntry& e : unmapped_)
      note(db_.files().indexName(e.letter) + " position " + std::to_string(e.position) + " lists record " +
           std::to_string(e.number) + ", which has been deleted");
  }

  void reportListedTwice() {
    if (!anyListedTwice_) return;
    std::map<int, std::vector<const IndexEntry*>> listedTwice;
    for (const std::vector<IndexEntry>& entries : s_.letters)
      for (const IndexEntry& e : entries)
        if (listings_[static_cast<size_t>(e.number)] > 1) listedTwice[e.number].push_back(&e);
    for (const auto& [number, entries] : listedTwice) {
      std::string list;
      for (const IndexEntry* e : entries)
        list += (list.empty() ? "" : ", ") + db_.files().indexName(e->letter) + " position " +
                std::to_string(e->position);
      damage("record " + std::to_string(number) + " is listed " + std::to_string(entries.size()) + " times: " + list);
    }
  }

  // Each record against the index of its name's initial.
  void reportFiling() {
    for (const SurveyedRecord& r : s_.records) {
      const uint32_t under = listedUnder_[static_cast<size_t>(r.number)];
      if (r.initial != 0 && (under & (1u << (r.initial - 'A'))) != 0) continue;
      const std::string what = "record " + std::to_string(r.number) + " " + Quoted(image_.data.name(r.slot));
      if (r.initial == 0) {
        note(what + ": the name begins with no letter A to Z, so no listing or name search shows it");
      } else if (under != 0) {
        const char filedUnder = static_cast<char>('A' + std::countr_zero(under));
        note(what + " is filed under " + std::string(1, filedUnder) +
             ", the initial it had when it was added; the name search does not find it under " +
             std::string(1, r.initial));
      } else {
        damage(what + " is in no letter index");
      }
    }
  }

  const DataBase& db_;
  const DataBaseImage& image_;
  const RecordLayout& layout_;
  const std::string mapName_, dataName_;
  const long slots_;  // the data file's slots a map entry can reach
  Survey s_;
  std::vector<int> ownerOfSlot_;                // [slot]: the number whose map entry reaches it, or 0
  std::map<int, std::vector<int>> sharedSlots_;  // a slot and the numbers that share it
  std::vector<long> unreached_;                  // slots with a record no map entry reaches
  std::vector<uint32_t> listedUnder_;            // [number]: a bit for each letter that lists it
  std::vector<uint8_t> listings_;                // [number]: how many entries list it, up to 255
  std::vector<IndexEntry> unmapped_;             // entries whose number the map gives no slot
  bool anyListedTwice_ = false;
};

}  // namespace

const SurveyedRecord* Survey::record(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= recordOfNumber.size() || recordOfNumber[number] == 0)
    return nullptr;
  return &records[static_cast<size_t>(recordOfNumber[number] - 1)];
}

Survey SurveyDataBase(const DataBase& db, const DataBaseImage& image, bool findings) {
  return Surveyor(db, image).run(findings);
}

}  // namespace nvk::nvdb
