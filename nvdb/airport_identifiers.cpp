#include "nvdb/airport_identifiers.h"

#include "screen/text_utils.h"
#include "store/airport_record.h"

namespace nvk::nvdb {

std::unordered_map<std::string, int> AirportIdentifiers(const DataBaseFiles& files) {
  std::unordered_map<std::string, int> identifiers;
  const std::optional<RecordMapFile> map = files.openExistingMap();
  std::optional<DataFile> data = files.openExistingData();
  if (!map || !data) return identifiers;
  data->mapForReading();
  // The map in one read, [0] its position 1; a number's value below 2 is no record.
  const std::vector<int16_t> slots = map->values();
  FieldTexts fields;
  for (int number = db::FirstRecordNumber; number <= db::LastRecordNumber; ++number) {
    const int16_t slot = static_cast<size_t>(number) <= slots.size() ? slots[static_cast<size_t>(number) - 1] : 0;
    if (slot < 2 || !data->readHeldSlot(slot, fields)) continue;
    const std::string& notes = fields[airport_field::Notes];
    size_t start = 0;
    while (start < notes.size() && notes[start] == ' ') ++start;
    // A word ends at a blank, or at the zeros of a slot never written whole.
    const size_t end = std::min(notes.find_first_of(std::string_view(" \0", 2), start), notes.size());
    if (end == start || notes[start] == db::EmptyMarkerByte) continue;
    std::string identifier = notes.substr(start, end - start);
    UpperCaseLetters(identifier);
    identifiers.emplace(std::move(identifier), number);
  }
  return identifiers;
}

}  // namespace nvk::nvdb
