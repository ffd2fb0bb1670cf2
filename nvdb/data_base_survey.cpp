#include "nvdb/data_base_survey.h"

#include <algorithm>

#include "nvdb/field_values.h"
#include "screen/text_utils.h"

namespace nvk::nvdb {

namespace {
std::string Quoted(const std::string& storedName) { return "\"" + ExportedValue(storedName) + "\""; }
}  // namespace

bool Survey::damaged() const {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.damage; });
}

Survey SurveyDataBase(const DataBase& db, const DataBaseImage& image) {
  Survey s;
  const auto damage = [&](std::string text) { s.findings.push_back({true, std::move(text)}); };
  const auto note = [&](std::string text) { s.findings.push_back({false, std::move(text)}); };
  const RecordLayout& layout = db.layout();
  const std::string mapName = db.files().mapName();
  const std::string dataName = db.files().dataName();

  // The record map.
  const std::vector<int16_t>& map = image.map.values;
  if (image.map.bytes % 2 != 0) damage(mapName + " is " + std::to_string(image.map.bytes) + " bytes long: its last entry is cut");
  const int counter = map.empty() ? 1 : map[0];
  const long slotsHeld = image.dataSlots;
  const std::optional<DataFile> data = db.files().openExistingData();
  if (image.dataBytes % layout.recordLength != 0)
    damage(dataName + " is " + std::to_string(image.dataBytes) + " bytes long, no whole number of " +
           std::to_string(layout.recordLength) + "-byte slots");
  if (!image.dataExists) note(dataName + " is missing: no record can be read");
  std::map<int, std::vector<int>> numbersOfSlot;
  bool anyMapped = false;
  for (size_t i = 1; i < map.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    const int slot = map[i];
    if (slot == 0) continue;
    anyMapped = true;
    const std::string what = "record " + std::to_string(number) + ": map entry " + std::to_string(slot);
    if (number > db::LastRecordNumber) {
      damage(mapName + " position " + std::to_string(number) + " holds " + std::to_string(slot) +
             ": no record number is above 9999");
      continue;
    }
    if (slot < 2) {
      damage(what + " is no data slot (slots start at 2)");
      continue;
    }
    if (slot > slotsHeld) {
      damage(what + " is past the end of " + dataName + " (" + std::to_string(slotsHeld) + " slots)");
      continue;
    }
    // Readable, so still a record (reindex files it), but the counter should have passed it.
    if (slot > counter) damage(what + " is above the slot counter " + std::to_string(counter));
    numbersOfSlot[slot].push_back(number);
    SurveyedRecord r;
    r.number = number;
    r.slot = slot;
    r.name = data->readSlot(slot)[1];
    const char first = r.name.empty() ? '\0' : UpperCaseLetter(r.name[0]);
    if (first >= 'A' && first <= 'Z') r.initial = first;
    s.records[number] = r;
  }
  if (counter < 1 && anyMapped) damage(mapName + ": the slot counter is " + std::to_string(counter) + ", below 1");
  for (const auto& [slot, numbers] : numbersOfSlot) {
    if (numbers.size() < 2) continue;
    std::string list;
    for (int n : numbers) list += (list.empty() ? "" : ", ") + std::to_string(n);
    damage("records " + list + " share data slot " + std::to_string(slot));
  }

  // The letter indexes.
  std::map<int, std::vector<IndexEntry>> listings;
  for (int l = 0; l < 26; ++l) {
    const char letter = static_cast<char>('A' + l);
    const PositionFile& index = image.letters[static_cast<size_t>(l)];
    const std::string name = db.files().indexName(letter);
    if (!index.exists) {
      note(name + " is missing: it counts as an empty index");
      continue;
    }
    if (index.bytes % 2 != 0) damage(name + " is " + std::to_string(index.bytes) + " bytes long: its last entry is cut");
    if (index.values.empty()) {
      note(name + " is empty: it counts as an empty index");
      continue;
    }
    long end = index.values[0];
    const long held = static_cast<long>(index.values.size());
    if (end < 1) {
      damage(name + ": end position " + std::to_string(end) + " is below 1");
      end = 1;
    } else if (end > held) {
      damage(name + ": end position " + std::to_string(end) + " is beyond the file's " + std::to_string(held) +
             " positions");
      end = held;
    }
    for (long p = 2; p <= end; ++p) {
      const int number = index.values[static_cast<size_t>(p - 1)];
      const std::string where = name + " position " + std::to_string(p);
      if (!IsRecordNumber(number)) {
        damage(where + " holds " + std::to_string(number) + ", no record number from 2 to 9999");
        continue;
      }
      const IndexEntry entry{letter, p, number};
      s.letters[static_cast<size_t>(l)].push_back(entry);
      listings[number].push_back(entry);
      const bool mapped = static_cast<size_t>(number) <= map.size() && map[static_cast<size_t>(number - 1)] != 0;
      if (!mapped) note(where + " lists record " + std::to_string(number) + ", which has been deleted");
    }
  }
  for (const auto& [number, entries] : listings) {
    if (entries.size() < 2) continue;
    std::string list;
    for (const IndexEntry& e : entries)
      list += (list.empty() ? "" : ", ") + db.files().indexName(e.letter) + " position " + std::to_string(e.position);
    damage("record " + std::to_string(number) + " is listed " + std::to_string(entries.size()) + " times: " + list);
  }

  // Each record against the index of its name's initial.
  for (const auto& [number, r] : s.records) {
    const auto found = listings.find(number);
    const bool listedAnywhere = found != listings.end();
    // A copy for the lambda: clang before 16 cannot capture a structured binding.
    const char initial = r.initial;
    const bool listedUnderInitial =
        listedAnywhere && std::any_of(found->second.begin(), found->second.end(),
                                      [initial](const IndexEntry& e) { return e.letter == initial; });
    const std::string what = "record " + std::to_string(number) + " " + Quoted(r.name);
    if (r.initial == 0) {
      note(what + ": the name begins with no letter A to Z, so no listing or name search shows it");
    } else if (listedUnderInitial) {
      continue;
    } else if (listedAnywhere) {
      note(what + " is filed under " + std::string(1, found->second.front().letter) +
           ", the initial it had when it was added; the name search does not find it under " +
           std::string(1, r.initial));
    } else {
      damage(what + " is in no letter index");
    }
  }
  return s;
}

}  // namespace nvk::nvdb
