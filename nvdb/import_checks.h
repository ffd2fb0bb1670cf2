#pragma once
// What both imports (CSV rows, OurAirports' files) check before they read
// their input, each saying on io.err why not when it fails.
#include <string>

#include "nvdb/commands.h"
#include "nvdb/data_base.h"

namespace nvk::nvdb {

// Whether iconv knows the encoding.
bool EncodingKnown(const std::string& encoding, Streams& io);
// Whether the data base can take records.
bool DataBaseUsable(const DataBase& db, const std::string& directory, Streams& io);

}  // namespace nvk::nvdb
