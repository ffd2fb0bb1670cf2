/*
 * Checks the command line's country, region and type values and then answers, airport by airport,
 * whether the filters take it. Types are handled as ranks, their places in OurAirportsTypes, so
 * that a type test is one array lookup. Codes are compared without regard to letter case. The
 * constructor checks nothing itself: its values must have passed the checks here first.
 */
#include "nvdb/ourairports_filter.h"

#include <algorithm>

#include "nvdb/data_base_directory.h"
#include "screen/text_utils.h"

namespace nvk::nvdb {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TypeNames() {
  std::string names;
  for (const char* type : OurAirportsTypes) names += std::string(names.empty() ? "" : ", ") + type;
  return names;
}

}  // namespace

int AirportTypeRank(std::string_view type) {
  // The files write the types in small letters: those are looked for first.
  for (size_t r = 0; r < OurAirportsTypes.size(); ++r)
    if (type == OurAirportsTypes[r]) return static_cast<int>(r);
  // The second name is turned into the listed one before the search, so both give the same rank.
  if (SameNoCase(type, "closed_airport")) type = "closed";
  for (size_t r = 0; r < OurAirportsTypes.size(); ++r)
    if (SameNoCase(type, OurAirportsTypes[r])) return static_cast<int>(r);
  return -1;
}

std::string UpperCaseCode(std::string_view code) {
  // As the identifiers of the data base's airports are upper-cased (AirportIdentifiers).
  std::string upper(code);
  UpperCaseLetters(upper);
  return upper;
}

std::string CountryCodeError(std::string_view code) {
  if (code.size() == 2 && IsLetter(code[0]) && IsLetter(code[1])) return "";
  return "--country takes a country's two letters (iso_country, e.g. US), not \"" + std::string(code) + "\"";
}

std::string RegionCodeError(std::string_view code) {
  // After the dash OurAirports writes one to three letters or digits, or U-A for an unassigned region.
  const std::string_view part = code.size() > 3 ? code.substr(3) : std::string_view();
  // The size test has to come first: it ensures that part is not empty when front() and back() are
  // called. "XK-U-A" passes with the part "U-A", while "US--A" fails on its leading dash.
  if (code.size() >= 4 && code.size() <= 7 && IsLetter(code[0]) && IsLetter(code[1]) && code[2] == '-' &&
      part.front() != '-' && part.back() != '-' &&
      std::all_of(part.begin(), part.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '-'; }))
    return "";
  return "--region takes a region code (iso_region, e.g. US-CO), not \"" + std::string(code) + "\"";
}

// Adds to what ranks already holds, each rank once, so several lists can be gathered in one
// vector. On an unknown type the ones before it have already been added.
std::string AddTypeList(std::string_view list, std::vector<int>& ranks) {
  if (list.empty()) return "--type needs one or more of " + TypeNames();
  size_t at = 0;
  // The end itself is still a turn, so that a trailing comma is an error: in "heliport," the
  // second turn starts at 9, the list's size, and finds an empty type. Without the comma, at goes
  // from 0 to 9, past the size of 8, and the loop ends.
  while (at <= list.size()) {
    const size_t end = std::min(list.find(',', at), list.size());
    const std::string_view type = list.substr(at, end - at);
    const int rank = AirportTypeRank(type);
    if (rank < 0) return "unknown airport type \"" + std::string(type) + "\" (the types: " + TypeNames() + ")";
    if (std::find(ranks.begin(), ranks.end(), rank) == ranks.end()) ranks.push_back(rank);
    at = end + 1;
  }
  return "";
}

AirportFilter::AirportFilter(const std::vector<std::string>& countries, const std::vector<std::string>& regions,
                             const std::vector<int>& typeRanks) {
  for (const std::string& c : countries) countries_.push_back(UpperCaseCode(c));
  for (const std::string& r : regions) regions_.push_back(UpperCaseCode(r));
  if (typeRanks.empty()) {
    for (const char* type : DefaultOurAirportsTypes) types_[static_cast<size_t>(AirportTypeRank(type))] = true;
  } else {
    // The ranks index the array unchecked: each must be one that AirportTypeRank gave for a known
    // type, not its -1.
    for (int rank : typeRanks) types_[static_cast<size_t>(rank)] = true;
  }
}

bool AirportFilter::takesType(int rank) const { return rank >= 0 && types_[static_cast<size_t>(rank)]; }

// Countries and regions widen each other: with country US and region CA-ON, every US airport
// passes and so do those of Ontario.
bool AirportFilter::takesPlace(std::string_view country, std::string_view region) const {
  if (countries_.empty() && regions_.empty()) return true;
  for (const std::string& c : countries_)
    if (SameNoCase(c, country)) return true;
  for (const std::string& r : regions_)
    if (SameNoCase(r, region)) return true;
  return false;
}

}  // namespace nvk::nvdb
