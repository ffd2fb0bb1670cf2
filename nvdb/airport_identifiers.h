#pragma once
// The airports an airport data base holds, by the identifier their Notes
// begin with (the import from OurAirports writes the airport's ident there
// first), so that a second import of the same airports adds nothing.
#include <string>
#include <unordered_map>

#include "store/data_base_files.h"

namespace nvk::nvdb {

// The first word of each record's Notes, upper-cased, and the record's
// number (the lowest, when two records begin their Notes with it). Reads only.
std::unordered_map<std::string, int> AirportIdentifiers(const DataBaseFiles& files);

}  // namespace nvk::nvdb
