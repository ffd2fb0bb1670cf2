/*
 * Completes the airports already chosen with the runways, frequencies and navaids of three CSV
 * files, and builds the grids used to look up airports and navaids by position. The files are read
 * side by side through InParallel, each row handed to the row function of its file. Those
 * functions share the airports in added_ without a lock, which holds only as long as each writes
 * fields of its own and none adds or removes an airport. The candidates, their positions and
 * added_ must therefore be filled before readCompanions() runs. Messages are gathered per file and
 * written once all the reading is over.
 */
#include <algorithm>
#include <array>

#include "nvdb/data_base_directory.h"
#include "nvdb/in_parallel.h"
#include "nvdb/ourairports_import.h"
#include "nvdb/ourairports_mapping.h"

namespace nvk::nvdb::ourairports {

namespace {

// The enumerators of this and the two structs below are places in the column list that follows
// each, so both must keep the same order.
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

}  // namespace

bool OurAirportsImport::readCompanions() {
  struct Companion {
    const char* name;
    const std::vector<WantedColumn>& columns;
    const char* missingNote;
    CompanionRow each;
  };
  const std::array<Companion, 3> companions{
      Companion{"runways.csv", kRunwaysColumns,
                "ActiveRunway stays empty, and alternates are chosen without runway lengths",
                &OurAirportsImport::runwayRow},
      Companion{"airport-frequencies.csv", kFrequenciesColumns, "AtisFrequency and TowerFrequency stay empty",
                &OurAirportsImport::frequencyRow},
      Companion{"navaids.csv", kNavaidsColumns, "VorName, VorFrequency, BeaconName and BeaconFrequency stay empty",
                &OurAirportsImport::navaidRow}};
  // Navaids without a position are left out, so a point's number in the grid is not the navaid's
  // index; which, empty at the start, maps one to the other. With positions on navaids 0 and 2
  // only, which becomes {0, 2} and point 1 is navaid 2.
  const auto gridOf = [](const std::vector<Navaid>& navaids, std::vector<size_t>& which) {
    std::vector<GeoPoint> points;
    for (size_t n = 0; n < navaids.size(); ++n)
      if (navaids[n].position) {
        points.push_back(*navaids[n].position);
        which.push_back(n);
      }
    return SpatialGrid(points);
  };
  // One slot for each file, written only by the run that reads it, so no lock is needed.
  std::array<CompanionReading, 3> readings;
  // The three files, and the candidates' grid last.
  InParallel(companions.size() + 1, 1, [&](size_t from, size_t to) {
    for (size_t c = from; c < to; ++c) {
      // Can go on beside the reading because the row functions leave positions_ alone; runwayRow
      // changes candidates_ only.
      if (c == companions.size()) {
        airportGrid_.emplace(positions_);
        continue;
      }
      readings[c] = readCompanion(companions[c].name, companions[c].columns, companions[c].missingNote,
                                  companions[c].each);
      // These grids need the complete navaid lists, so they are built in the same run, after the
      // last row.
      if (companions[c].each == &OurAirportsImport::navaidRow) {
        vorGrid_.emplace(gridOf(vors_, gridVors_));
        beaconGrid_.emplace(gridOf(beacons_, gridBeacons_));
      }
    }
  });
  // Told in the files' order, up to the first that cannot be read.
  for (size_t c = 0; c < companions.size(); ++c) {
    io_.err << readings[c].said;
    // Rows already read have changed the candidates, airports and navaids by now, and returning
    // false undoes none of that.
    if (!readings[c].readable) return false;
    if (readings[c].used) companionsUsed_.push_back(companions[c].name);
  }
  return true;
}

// Runs on several threads at once, so it hands its messages back in the reading instead of writing
// them to io_.err.
OurAirportsImport::CompanionReading OurAirportsImport::readCompanion(const char* name,
                                                                     const std::vector<WantedColumn>& columns,
                                                                     const char* missingNote, CompanionRow each) {
  CompanionReading reading;
  OurAirportsCsv file((directory_ / name).string(), io_.in);
  // Asked before open(), because a file that fails to open ends the import, while a missing one
  // costs only the fields named in the note.
  if (file.missing()) {
    reading.said = "nvdb: note: no " + file.displayName() + ": " + missingNote + "\n";
    return reading;
  }
  if (const std::string why = file.open(inv_.encoding, columns); !why.empty()) {
    reading.said = "nvdb: " + why + "; nothing imported\n";
    reading.readable = false;
    return reading;
  }
  CsvRowView row;
  while (file.next(row)) (this->*each)(file, row, reading);
  // next() also stops when the reading fails, so only endError() tells a failure from the end of
  // the file.
  if (const std::string why = file.endError(); !why.empty()) {
    reading.said = "nvdb: " + why + "; nothing imported\n";
    reading.readable = false;
    return reading;
  }
  const PassedOver& passed = reading.passed;
  if (passed.count > 0)
    reading.said = "nvdb: " + file.displayName() + ": note: " + Counted(passed.count, "row", "rows") +
                   " of the airports imported passed over, their values no numbers (the first on line " +
                   std::to_string(passed.firstLine) + ")\n";
  reading.used = true;
  return reading;
}

void OurAirportsImport::runwayRow(const OurAirportsCsv& file, const CsvRowView& row, CompanionReading& reading) {
  using C = RunwaysColumns;
  const long found = candidateOf(file.cell(row, C::Airport), reading);
  if (found < 0) return;
  const std::string_view closed = file.cell(row, C::Closed);
  if (closed == "1" || SameNoCase(closed, "true") || SameNoCase(closed, "yes")) return;
  // A length that is no number is an unknown length: the runway is there.
  const long length = ParseFeet(file.cell(row, C::Length)).value_or(UnknownLength);
  // Lengths are kept for every candidate, imported or not, since alternates are chosen by them.
  Candidate& candidate = candidates_[static_cast<size_t>(found)];
  if (length != UnknownLength) {
    candidate.longestOpen = std::max(candidate.longestOpen, length);
    // UnknownLength is a marker, so the first known length replaces it instead of being compared
    // with it: 5000 and then 3000 leaves 3000.
    candidate.shortestOpen = candidate.shortestOpen == UnknownLength ? length : std::min(candidate.shortestOpen, length);
  }
  // A negative added means the candidate is not among the airports being imported, so it needs no
  // runway text.
  if (candidate.added < 0) return;
  Added& airport = added_[static_cast<size_t>(candidate.added)];
  if (length > airport.runwayLength) {  // the first of equal ones
    airport.runwayLength = length;
    airport.runway = RunwayText(file.cell(row, C::LowEnd), file.cell(row, C::HighEnd));
  }
}

void OurAirportsImport::frequencyRow(const OurAirportsCsv& file, const CsvRowView& row, CompanionReading& reading) {
  using C = FrequenciesColumns;
  const std::string_view type = file.cell(row, C::Type);
  const bool atis = SameNoCase(type, "ATIS"), tower = SameNoCase(type, "TWR");
  if (!atis && !tower) return;
  Added* airport = addedOf(file.cell(row, C::Airport), reading);
  if (!airport) return;
  const std::optional<std::string> frequency = RadioFrequency(file.cell(row, C::Frequency));
  if (!frequency) {
    // Counted only once the airport is known to be an imported one, as the note in readCompanion()
    // speaks of those alone.
    reading.passed.add(row.line);
    return;
  }
  // The first of its type, unless a later one is in the VHF air band and the first is not (a military UHF one).
  std::string& field = atis ? airport->atis : airport->tower;
  // For example, 257.8 MHz read first gives way to a later 118.3, and a 119.1 after that changes
  // nothing.
  if (field.empty() || (!InAirBand(field) && InAirBand(*frequency))) field = *frequency;
}

// A navaid can serve in two ways: through the airport its row names, and through its position in a
// grid. A row that names no imported airport is therefore still kept if it has a position.
void OurAirportsImport::navaidRow(const OurAirportsCsv& file, const CsvRowView& row, CompanionReading& reading) {
  using C = NavaidsColumns;
  const std::string_view type = file.cell(row, C::Type);
  const bool vor = SameNoCase(type, "VOR") || SameNoCase(type, "VOR-DME") || SameNoCase(type, "VORTAC");
  const bool beacon = SameNoCase(type, "NDB") || SameNoCase(type, "NDB-DME");
  if (!vor && !beacon) return;
  Added* airport = addedOf(file.cell(row, C::Airport), reading);
  Navaid navaid;
  const std::optional<double> latitude = ParseDegrees(file.cell(row, C::Latitude), 90);
  const std::optional<double> longitude = ParseDegrees(file.cell(row, C::Longitude), 180);
  // Half a position is none: one bad coordinate leaves the navaid out of the grid.
  if (latitude && longitude) navaid.position = GeoPoint{*latitude, *longitude};
  const std::string_view khz = file.cell(row, C::Frequency);
  const std::optional<std::string> frequency = vor ? VorFrequency(khz) : BeaconFrequency(khz);
  if (!frequency) {
    if (airport) reading.passed.add(row.line);
    return;
  }
  // One without a position is kept only for the airport it belongs to.
  if (!navaid.position && !airport) return;
  navaid.frequency = *frequency;
  navaid.text = NavaidText(file.cell(row, C::Ident), file.cell(row, C::Name));
  std::vector<Navaid>& navaids = vor ? vors_ : beacons_;
  // The size before push_back is the index the navaid is about to get. Indexes stay right when the
  // list grows and moves its elements, which pointers would not.
  if (airport) (vor ? airport->vors : airport->beacons).push_back(navaids.size());
  navaids.push_back(std::move(navaid));
}

}  // namespace nvk::nvdb::ourairports
