#pragma once
// What check reports and reindex rebuilds from: the records the map gives
// (with their names' initials), the letter indexes' entries, damage and
// by-design states.
#include <array>
#include <string>
#include <vector>

#include "nvdb/data_base.h"

namespace nvk::nvdb {

struct Finding {
  bool damage = false;  // false: a state the programs leave by design (a note)
  std::string text;
};

struct SurveyedRecord {
  int number = 0;
  int slot = 0;
  char initial = 0;  // 'A' to 'Z', or 0 when the name begins with no letter
};

struct IndexEntry {
  char letter = 0;
  int position = 0;
  int number = 0;
};

struct Survey {
  std::vector<Finding> findings;
  // The records the map gives a slot that holds one, in number order.
  std::vector<SurveyedRecord> records;
  std::array<std::vector<IndexEntry>, 26> letters;  // the entries 2 to E each index holds, in order
  // The slot counter is below the slots the data file holds (no program
  // leaves it so: an append raises it first) and letter indexes list numbers
  // the map has no entry for: the map has lost records, and the indexes are
  // the last word on them, which a rebuild from the map would drop.
  bool mapLostRecords = false;

  // The record of a number; nullptr when the map gives it none.
  const SurveyedRecord* record(int number) const;

  std::vector<int> recordOfNumber;  // [number]: its place in records + 1, or 0
};

// Sorts what the image of the data base holds. Reads only. Without findings
// (for a rebuild) the records and the entries are sorted out, and mapLostRecords,
// but the findings that only a report needs (each record against the indexes,
// each entry of a deleted record, stray replacements) are not made.
Survey SurveyDataBase(const DataBase& db, const DataBaseImage& image, bool findings = true);

}  // namespace nvk::nvdb
