#pragma once
// What nvdb import --help tells of the import from OurAirports.
#include <string>

namespace nvk::nvdb {

std::string OurAirportsHelp();

}  // namespace nvk::nvdb
