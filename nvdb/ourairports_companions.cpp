#include <algorithm>

#include "nvdb/ourairports_import.h"
#include "nvdb/ourairports_mapping.h"

namespace nvk::nvdb::ourairports {

namespace {

struct RunwaysColumns {
  enum : size_t { Airport, Length, Closed, LowEnd, HighEnd };
};
const std::vector<WantedColumn> kRunwaysColumns{
    {"airport_ident", true}, {"length_ft", true}, {"closed", true}, {"le_ident", true}, {"he_ident", true}};
struct FrequenciesColumns {
  enum : size_t { Airport, Type, Frequency };
};
const std::vector<WantedColumn> kFrequenciesColumns{
    {"airport_ident", true}, {"type", true}, {"frequency_mhz", true}};
struct NavaidsColumns {
  enum : size_t { Ident, Name, Type, Frequency, Latitude, Longitude, Airport };
};
const std::vector<WantedColumn> kNavaidsColumns{{"ident", true},         {"name", true},
                                                {"type", true},          {"frequency_khz", true},
                                                {"latitude_deg", true},  {"longitude_deg", true},
                                                {"associated_airport", true}};

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

}  // namespace

bool OurAirportsImport::readCompanions() {
  return readCompanion("runways.csv", kRunwaysColumns,
                       "ActiveRunway stays empty, and alternates are chosen without runway lengths",
                       &OurAirportsImport::runwayRow) &&
         readCompanion("airport-frequencies.csv", kFrequenciesColumns, "AtisFrequency and TowerFrequency stay empty",
                       &OurAirportsImport::frequencyRow) &&
         readCompanion("navaids.csv", kNavaidsColumns,
                       "VorName, VorFrequency, BeaconName and BeaconFrequency stay empty",
                       &OurAirportsImport::navaidRow);
}

bool OurAirportsImport::readCompanion(const char* name, const std::vector<WantedColumn>& columns,
                                      const char* missingNote,
                                      void (OurAirportsImport::*each)(const OurAirportsCsv&, const CsvRow&,
                                                                      PassedOver&)) {
  OurAirportsCsv file((directory_ / name).string(), io_.in);
  if (file.missing()) {
    io_.err << "nvdb: note: no " + file.displayName() + ": " + missingNote + "\n";
    return true;
  }
  if (const std::string why = file.open(inv_.encoding, columns); !why.empty()) {
    io_.err << "nvdb: " + why + "; nothing imported\n";
    return false;
  }
  PassedOver passed;
  lastIdent_.clear();
  lastCandidate_ = -1;
  CsvRow row;
  while (file.next(row)) (this->*each)(file, row, passed);
  if (const std::string why = file.endError(); !why.empty()) {
    io_.err << "nvdb: " + why + "; nothing imported\n";
    return false;
  }
  if (passed.count > 0)
    io_.err << "nvdb: " + file.displayName() + ": note: " + Counted(passed.count, "row", "rows") +
                   " of the airports imported passed over, their values no numbers (the first on line " +
                   std::to_string(passed.firstLine) + ")\n";
  companionsUsed_.push_back(name);
  return true;
}

void OurAirportsImport::runwayRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver&) {
  using C = RunwaysColumns;
  const long found = candidateOf(file.cell(row, C::Airport));
  if (found < 0) return;
  const std::string_view closed = file.cell(row, C::Closed);
  if (closed == "1" || SameText(closed, "true") || SameText(closed, "yes")) return;
  // A length that is no number is an unknown length: the runway is there.
  const long length = ParseFeet(file.cell(row, C::Length)).value_or(UnknownLength);
  Candidate& candidate = candidates_[static_cast<size_t>(found)];
  if (length != UnknownLength) {
    candidate.longestOpen = std::max(candidate.longestOpen, length);
    candidate.shortestOpen = candidate.shortestOpen == UnknownLength ? length : std::min(candidate.shortestOpen, length);
  }
  if (candidate.chosen < 0) return;
  Chosen& airport = chosen_[static_cast<size_t>(candidate.chosen)];
  if (length > airport.runwayLength) {  // the first of equal ones
    airport.runwayLength = length;
    airport.runway = RunwayText(file.cell(row, C::LowEnd), file.cell(row, C::HighEnd));
  }
}

void OurAirportsImport::frequencyRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed) {
  using C = FrequenciesColumns;
  const std::string_view type = file.cell(row, C::Type);
  const bool atis = SameText(type, "ATIS"), tower = SameText(type, "TWR");
  if (!atis && !tower) return;
  Chosen* airport = chosenOf(file.cell(row, C::Airport));
  if (!airport) return;
  const std::optional<std::string> frequency = RadioFrequency(file.cell(row, C::Frequency));
  if (!frequency) {
    passed.add(row.line);
    return;
  }
  // The first of its type, unless a later one is in the VHF air band and the first is not (a military UHF one).
  std::string& field = atis ? airport->atis : airport->tower;
  if (field.empty() || (!InAirBand(field) && InAirBand(*frequency))) field = *frequency;
}

void OurAirportsImport::navaidRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed) {
  using C = NavaidsColumns;
  const std::string_view type = file.cell(row, C::Type);
  const bool vor = SameText(type, "VOR") || SameText(type, "VOR-DME") || SameText(type, "VORTAC");
  const bool beacon = SameText(type, "NDB") || SameText(type, "NDB-DME");
  if (!vor && !beacon) return;
  Chosen* airport = chosenOf(file.cell(row, C::Airport));
  Navaid navaid;
  const std::optional<double> latitude = ParseDegrees(file.cell(row, C::Latitude), 90);
  const std::optional<double> longitude = ParseDegrees(file.cell(row, C::Longitude), 180);
  if (latitude && longitude) navaid.position = GeoPoint{*latitude, *longitude};
  const std::string_view khz = file.cell(row, C::Frequency);
  const std::optional<std::string> frequency = vor ? VorFrequency(khz) : BeaconFrequency(khz);
  if (!frequency) {
    if (airport) passed.add(row.line);
    return;
  }
  // One without a position is kept only for the airport it belongs to.
  if (!navaid.position && !airport) return;
  navaid.frequency = *frequency;
  navaid.text = NavaidText(file.cell(row, C::Ident), file.cell(row, C::Name));
  std::vector<Navaid>& navaids = vor ? vors_ : beacons_;
  if (airport) (vor ? airport->vors : airport->beacons).push_back(navaids.size());
  navaids.push_back(std::move(navaid));
}

}  // namespace nvk::nvdb::ourairports
