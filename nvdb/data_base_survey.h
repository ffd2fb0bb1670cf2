#pragma once
// What check reports and reindex rebuilds from: the records the map gives
// (with their names), the letter indexes' entries, damage and by-design states.
#include <map>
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
  std::string name;  // the stored name field
  char initial = 0;  // 'A' to 'Z', or 0 when the name begins with no letter
};

struct IndexEntry {
  char letter = 0;
  long position = 0;
  int number = 0;
};

struct Survey {
  std::vector<Finding> findings;
  std::map<int, SurveyedRecord> records;  // the records the map gives a readable slot, by number
  std::array<std::vector<IndexEntry>, 26> letters;  // the entries 2 to E each index holds, in order
  bool damaged() const;
};

// Sorts what the image of the data base holds, reading the names from its
// data file. Reads only.
Survey SurveyDataBase(const DataBase& db, const DataBaseImage& image);

}  // namespace nvk::nvdb
