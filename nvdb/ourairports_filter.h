#pragma once
// Which airports of OurAirports' airports.csv an import takes: its types
// (the type column), countries (iso_country) and regions (iso_region), as the
// command line gives them, checked before anything is read.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace nvk::nvdb {

// OurAirports' airport types, in the order --limit takes them (large first).
// Its files write a closed airport's type "closed"; its data dictionary names
// it "closed_airport": both are taken for it.
inline constexpr std::array<const char*, 7> OurAirportsTypes{
    "large_airport", "medium_airport", "small_airport", "heliport", "seaplane_base", "balloonport", "closed"};
// The types imported when --type is not given.
inline constexpr std::array<const char*, 3> DefaultOurAirportsTypes{"large_airport", "medium_airport",
                                                                    "small_airport"};

// The place of a type in OurAirportsTypes (its rank for --limit); -1 for a type it does not name.
int AirportTypeRank(std::string_view type);

// The checks of the command line's values: empty when the value can be used,
// otherwise the usage error. A country is two letters (US), a region two
// letters, a dash and up to four letters, digits or inner dashes (US-CO,
// GB-ENG, TR-26, XK-U-A). Either in any letter case.
std::string CountryCodeError(std::string_view code);
std::string RegionCodeError(std::string_view code);
// The types of a --type value (a comma-separated list) added to ranks.
std::string AddTypeList(std::string_view list, std::vector<int>& ranks);

// Upper-cased a to z, for codes typed in either case.
std::string UpperCaseCode(std::string_view code);

class AirportFilter {
 public:
  // Countries and regions as checked above (any case); typeRanks empty for the default types.
  AirportFilter(const std::vector<std::string>& countries, const std::vector<std::string>& regions,
                const std::vector<int>& typeRanks);
  // Whether a type (a rank from AirportTypeRank) is one imported.
  bool takesType(int rank) const;
  // Whether an airport of a type taken is in a country or region asked for
  // (any of them; every airport when none is given).
  bool takesPlace(std::string_view country, std::string_view region) const;

 private:
  std::vector<std::string> countries_, regions_;
  std::array<bool, OurAirportsTypes.size()> types_{};
};

}  // namespace nvk::nvdb
