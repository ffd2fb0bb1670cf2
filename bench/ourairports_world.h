#pragma once
// OurAirports' four CSV files at the size of the whole world (about 85,000
// airports, 30,000 frequencies, 11,000 navaids, 47,000 runways, 25 MB), in
// its layout: its column names and order, strings quoted and numbers not,
// empty cells both ways, as its files have them. The places are made up:
// countries with the codes ISO 3166 leaves to users (XA to XZ, QM to QZ),
// names and towns built of syllables, positions drawn in each country's box.
// The same files on every run.
#include <filesystem>
#include <string>

namespace nvk::bench {

struct OurAirportsWorld {
  std::filesystem::path airports, frequencies, navaids, runways;
  long bytes = 0;
  // A busy region, whose airports of the default types are BusyRegionAirports,
  // and a country of many more airports of those types than a data base holds.
  std::string busyRegion, bigCountry;
};

inline constexpr long BusyRegionAirports = 2000;

// Writes the four files into the directory (made when missing).
OurAirportsWorld WriteOurAirportsWorld(const std::filesystem::path& directory);

}  // namespace nvk::bench
