/*
 * Fills in the airport records chosen for import and hands them over to be stored. write first
 * works out in parallel what each added airport takes from its surroundings (nearest VOR and
 * beacon, alternates, notes), then passes the rows one by one to RowImport, because each stored
 * record changes the map that the choice of numbers reads. The lookups only read the import's
 * members, so the grids, positions and chosen airports must be complete before write runs.
 */
#include <algorithm>

#include "nvdb/in_parallel.h"
#include "nvdb/ourairports_import.h"
#include "nvdb/ourairports_mapping.h"
#include "store/airport_record.h"

namespace nvk::nvdb::ourairports {

// An associated navaid is taken however far off it lies; NavaidReachNm limits only the grid
// search, which runs when none is associated. With no navaid found the result is empty and
// frequency keeps what the caller put there.
std::string OurAirportsImport::nearestNavaid(const Chosen& airport, const std::vector<size_t>& associated,
                                             const std::vector<Navaid>& navaids, const SpatialGrid& grid,
                                             const std::vector<size_t>& gridNavaids, std::string& frequency) const {
  const GeoPoint here = positions_[airport.candidate];
  const Navaid* best = nullptr;
  if (!associated.empty()) {
    // Of the navaids associated with it the nearest; one without a position after those with one.
    double bestNm = 0;
    for (size_t n : associated) {
      const Navaid& navaid = navaids[n];
      // 1e9 is farther than any distance on Earth, so a navaid without a position wins only when
      // none of them has one. The strict comparison below keeps the earlier of two equals.
      const double nm = navaid.position ? GreatCircleNm(here, *navaid.position) : 1e9;
      if (!best || nm < bestNm) {
        best = &navaid;
        bestNm = nm;
      }
    }
  } else {
    const std::vector<NearPoint> near = grid.nearest(here, NavaidReachNm, 1, [](size_t) { return true; });
    // The grid numbers its own points, so gridNavaids leads from that index back to the navaid.
    if (!near.empty()) best = &navaids[gridNavaids[near.front().index]];
  }
  if (!best) return "";
  frequency = best->frequency;
  return best->text;
}

// Sets this airport's shortest open runway against the other's longest: from 5000, a neighbour
// with 6000 passes and one with 4000 does not. An unknown length on either side passes.
std::string OurAirportsImport::alternates(const Chosen& airport, const std::vector<int32_t>& longestOpen) const {
  const long shortest = candidates_[airport.candidate].shortestOpen;
  const std::vector<NearPoint> near =
      airportGrid_->nearest(positions_[airport.candidate], AlternateReachNm, AlternateCount, [&](size_t c) {
        if (c == airport.candidate) return false;
        return shortest == UnknownLength || longestOpen[c] == UnknownLength || longestOpen[c] >= shortest;
      });
  std::string text;
  for (const NearPoint& p : near) text += (text.empty() ? "" : " ") + candidates_[p.index].ident;
  return text;
}

int OurAirportsImport::write(RowImport& rows) {
  std::vector<int32_t> longestOpen;
  longestOpen.reserve(candidates_.size());
  // The cap keeps the length within a signed 32-bit value, which ends at 2147483647.
  for (const Candidate& c : candidates_) longestOpen.push_back(static_cast<int32_t>(std::min(c.longestOpen, 2000000000L)));

  // Numbers: the ADD command's proposal and the free ones after it, then the free ones below it.
  const RecordAppender& appender = rows.appender();
  // A next slot past 9999 starts the search at 9999, from where it still wraps to the free numbers
  // below.
  const long start = std::max<long>(db::FirstRecordNumber, std::min<long>(appender.nextSlot(), db::LastRecordNumber));
  long nextNumber = start;
  bool wrapped = false;
  const auto takeNumber = [&]() -> long {
    while (true) {
      if (nextNumber > db::LastRecordNumber) {
        nextNumber = db::FirstRecordNumber;
        wrapped = true;
      }
      // One full round is done: from 9998 the order is 9998, 9999, then the first number up to
      // 9997, and after that this call and later ones give 0.
      if (wrapped && nextNumber >= start) return 0;
      const long n = nextNumber++;
      if (!appender.inUse(n)) return n;
    }
  };

  // What each record takes from the navaids and the airports around it, for
  // every airport at once, the runs of them on the cores there are: nothing
  // of it is written, and each run fills only its airports' texts.
  struct Around {
    std::string vor, vorFrequency, beacon, beaconFrequency, notes, alternates;
  };
  std::vector<Around> around(added_.size());
  InParallel(added_.size(), 256, [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      const Added& added = added_[i];
      const Chosen& airport = chosen_[added.chosen];
      const GeoPoint at = positions_[airport.candidate];
      Around& a = around[i];
      a.vor = nearestNavaid(airport, added.vors, vors_, *vorGrid_, gridVors_, a.vorFrequency);
      a.beacon = nearestNavaid(airport, added.beacons, beacons_, *beaconGrid_, gridBeacons_, a.beaconFrequency);
      a.notes = NotesText(candidates_[airport.candidate].ident, airport.iata, airport.municipality, at.latitude,
                          at.longitude);
      a.alternates = alternates(airport, longestOpen);
    }
  });

  std::vector<RowValue> values;
  for (size_t i = 0; i < added_.size(); ++i) {
    const Added& added = added_[i];
    const Chosen& airport = chosen_[added.chosen];
    const Around& a = around[i];
    values.clear();
    values.push_back({airport_field::AirportName, nameColumn_, "name", airport.name});
    values.push_back({airport_field::State, regionColumn_, "iso_region", airport.state});
    values.push_back({airport_field::Altitude, elevationColumn_, "elevation_ft", airport.elevation});
    // Column 0 stands for a value drawn from no single column; a note on it then leaves the column
    // number out.
    values.push_back({airport_field::ActiveRunway, 0, "ActiveRunway", added.runway});
    values.push_back({airport_field::AtisFrequency, 0, "AtisFrequency", added.atis});
    values.push_back({airport_field::TowerFrequency, 0, "TowerFrequency", added.tower});
    values.push_back({airport_field::VorName, 0, "VorName", a.vor});
    values.push_back({airport_field::VorFrequency, 0, "VorFrequency", a.vorFrequency});
    values.push_back({airport_field::BeaconName, 0, "BeaconName", a.beacon});
    values.push_back({airport_field::BeaconFrequency, 0, "BeaconFrequency", a.beaconFrequency});
    values.push_back({airport_field::Notes, 0, "Notes", a.notes});
    values.push_back({airport_field::AlternateAirport, 0, "AlternateAirport", a.alternates});
    rows.add(airport.line, values, std::to_string(takeNumber()));
  }
  return rows.bad() + bad_ > 0 ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb::ourairports
