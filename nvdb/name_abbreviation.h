#pragma once
// Airport names as pilots' charts write them, from OurAirports' names.
#include <string>
#include <string_view>

namespace nvk::nvdb {

// The text in capitals: a to z, and the accented letters of Latin-1 and
// Latin Extended-A (é as É, ł as Ł), so that the code page keeps an accented
// capital where it has one and the nearest letter otherwise.
std::string Capitals(std::string_view utf8);

// The name in capitals, its blanks trimmed and runs of blanks made one, with
// the words charts abbreviate abbreviated (INTERNATIONAL as INTL, REGIONAL as
// RGNL, MUNICIPAL as MUNI, MEMORIAL as MEML, COUNTY as CO, FIELD as FLD) and
// a last word AIRPORT dropped: "Denver International Airport" gives "DENVER
// INTL". A word is a run of letters A to Z, so AIRFIELD stays as it is.
std::string ChartName(std::string_view utf8);

}  // namespace nvk::nvdb
