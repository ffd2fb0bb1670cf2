#include <algorithm>

#include "nvdb/ourairports_import.h"
#include "nvdb/ourairports_mapping.h"
#include "store/airport_record.h"

namespace nvk::nvdb::ourairports {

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
      const double nm = navaid.position ? GreatCircleNm(here, *navaid.position) : 1e9;
      if (!best || nm < bestNm) {
        best = &navaid;
        bestNm = nm;
      }
    }
  } else {
    const std::vector<NearPoint> near = grid.nearest(here, NavaidReachNm, 1, [](size_t) { return true; });
    if (!near.empty()) best = &navaids[gridNavaids[near.front().index]];
  }
  if (!best) return "";
  frequency = best->frequency;
  return best->text;
}

std::string OurAirportsImport::alternates(const Chosen& airport, const SpatialGrid& grid,
                                          const std::vector<int32_t>& longestOpen) const {
  const long shortest = candidates_[airport.candidate].shortestOpen;
  const std::vector<NearPoint> near =
      grid.nearest(positions_[airport.candidate], AlternateReachNm, AlternateCount, [&](size_t c) {
        if (c == airport.candidate) return false;
        return shortest == UnknownLength || longestOpen[c] == UnknownLength || longestOpen[c] >= shortest;
      });
  std::string text;
  for (const NearPoint& p : near) text += (text.empty() ? "" : " ") + candidates_[p.index].ident;
  return text;
}

int OurAirportsImport::write(RowImport& rows) {
  // The navaids with a position, and every candidate airport, in grids.
  const auto gridOf = [](const std::vector<Navaid>& navaids, std::vector<size_t>& which) {
    std::vector<GeoPoint> points;
    for (size_t n = 0; n < navaids.size(); ++n)
      if (navaids[n].position) {
        points.push_back(*navaids[n].position);
        which.push_back(n);
      }
    return SpatialGrid(points);
  };
  std::vector<size_t> gridVors, gridBeacons;
  const SpatialGrid vorGrid = gridOf(vors_, gridVors), beaconGrid = gridOf(beacons_, gridBeacons);
  const SpatialGrid airportGrid(positions_);
  std::vector<int32_t> longestOpen;
  longestOpen.reserve(candidates_.size());
  for (const Candidate& c : candidates_) longestOpen.push_back(static_cast<int32_t>(std::min(c.longestOpen, 2000000000L)));

  // Numbers: the ADD command's proposal and the free ones after it, then the free ones below it.
  const RecordAppender& appender = rows.appender();
  const long start = std::max<long>(db::FirstRecordNumber, std::min<long>(appender.nextSlot(), db::LastRecordNumber));
  long nextNumber = start;
  bool wrapped = false;
  const auto takeNumber = [&]() -> long {
    while (true) {
      if (nextNumber > db::LastRecordNumber) {
        nextNumber = db::FirstRecordNumber;
        wrapped = true;
      }
      if (wrapped && nextNumber >= start) return 0;
      const long n = nextNumber++;
      if (!appender.inUse(n)) return n;
    }
  };

  std::vector<RowValue> values;
  for (Chosen& airport : chosen_) {
    if (airport.fate != Chosen::Fate::Add) continue;
    const Candidate& self = candidates_[airport.candidate];
    const GeoPoint at = positions_[airport.candidate];
    std::string vorFrequency, beaconFrequency;
    const std::string vor = nearestNavaid(airport, airport.vors, vors_, vorGrid, gridVors, vorFrequency);
    const std::string beacon = nearestNavaid(airport, airport.beacons, beacons_, beaconGrid, gridBeacons, beaconFrequency);
    const std::string notes = NotesText(self.ident, airport.iata, airport.municipality, at.latitude, at.longitude);
    const std::string alternate = alternates(airport, airportGrid, longestOpen);
    values.clear();
    values.push_back({airport_field::AirportName, nameColumn_, "name", airport.name});
    values.push_back({airport_field::State, regionColumn_, "iso_region", airport.state});
    values.push_back({airport_field::Altitude, elevationColumn_, "elevation_ft", airport.elevation});
    values.push_back({airport_field::ActiveRunway, 0, "ActiveRunway", airport.runway});
    values.push_back({airport_field::AtisFrequency, 0, "AtisFrequency", airport.atis});
    values.push_back({airport_field::TowerFrequency, 0, "TowerFrequency", airport.tower});
    values.push_back({airport_field::VorName, 0, "VorName", vor});
    values.push_back({airport_field::VorFrequency, 0, "VorFrequency", vorFrequency});
    values.push_back({airport_field::BeaconName, 0, "BeaconName", beacon});
    values.push_back({airport_field::BeaconFrequency, 0, "BeaconFrequency", beaconFrequency});
    values.push_back({airport_field::Notes, 0, "Notes", notes});
    values.push_back({airport_field::AlternateAirport, 0, "AlternateAirport", alternate});
    rows.add(airport.line, values, std::to_string(takeNumber()));
  }
  return rows.bad() + bad_ > 0 ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb::ourairports
