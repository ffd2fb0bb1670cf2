#pragma once
// The one shared current record: the finder, the editor, the record print and
// the listings exchange records only through it.
#include <array>
#include <cstdint>
#include <string>

#include "store/record_layout.h"

namespace nvk {

// The one-character text that marks an empty field (a stored field whose first byte is 255).
inline const std::string EmptyMarker(1, '\xFF');

struct RecordState {
  int16_t RecordNumber = 0;  // 0: none
  int16_t DataSlot = 0;      // slot of the last read or append; 0 when the last read found none
  // RecordFields[1] to [20]; after a read each holds exactly its field's width.
  std::array<std::string, FieldCount + 1> RecordFields;
  bool NoSuchRecord = false;
  bool BadLookupInput = false;
  bool NewRecordPending = false;
};

}  // namespace nvk
