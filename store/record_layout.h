#pragma once
// The layout of one record type: its data file and its 20 fixed-width text
// fields laid end to end. The store, the editor and the listings take every
// width and offset from here; the two record types are AirportRecord and
// AircraftRecord (store/airport_record.h, store/aircraft_record.h).
#include <array>
#include <string>

namespace nvk {

constexpr int FieldCount = 20;

// Field texts by field number: [1] to [20] hold the fields, [0] is unused.
using FieldTexts = std::array<std::string, FieldCount + 1>;

struct FieldSpec {
  const char* name;  // the field's name, as the CSV and JSON of nvdb spell it
  int width;
  int offset;  // byte offset inside a data slot
};

struct RecordLayout {
  const char* dataFileName;  // "AIRPORT.DAT" or "AIRCRAFT.DAT"
  int recordLength;
  std::array<FieldSpec, FieldCount> fields;  // fields[0] is field 1

  constexpr const FieldSpec& field(int number) const { return fields[static_cast<size_t>(number - 1)]; }
};

// True when the fields follow one another without gap or overlap and fill the record exactly.
constexpr bool FieldsLieEndToEnd(const RecordLayout& layout) {
  int at = 0;
  for (const FieldSpec& f : layout.fields) {
    if (f.offset != at || f.width < 1) return false;
    at += f.width;
  }
  return at == layout.recordLength;
}

}  // namespace nvk
