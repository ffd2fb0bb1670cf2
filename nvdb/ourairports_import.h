#pragma once
// nvdb import airport DIR airports.csv --from ourairports: OurAirports'
// airports that pass the filters, each with its frequencies, navaids,
// longest runway and alternates from the companion files, written as every
// import writes its rows (RowImport). Everything is read before anything is
// written: airports.csv first (every airport of the types imported, for the
// alternates; the ones that pass the filters in full), then the companion
// files for the airports to be added only. The steps are in three files:
// ourairports_import.cpp (airports.csv, the filters, --limit, the airports
// there already, the room), ourairports_companions.cpp and
// ourairports_records.cpp (the navaids and alternates, the records written).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "nvdb/commands.h"
#include "nvdb/ident_index.h"
#include "nvdb/ourairports_csv.h"
#include "nvdb/ourairports_filter.h"
#include "nvdb/row_import.h"
#include "nvdb/spatial_grid.h"

namespace nvk::nvdb::ourairports {

constexpr double NavaidReachNm = 40;
constexpr double AlternateReachNm = 100;
constexpr size_t AlternateCount = 3;
constexpr long UnknownLength = -1;

// Every airport of the types imported that has a position: the alternates are
// chosen among them, wherever they are.
struct Candidate {
  std::string ident;
  long longestOpen = UnknownLength;   // the longest open runway of known length, in feet
  long shortestOpen = UnknownLength;  // the shortest one
  int chosen = -1;                    // its place among the airports to add, or -1
};

// An airport that passes the filters.
struct Chosen {
  long line = 0;
  int rank = 0;  // its type's place in OurAirportsTypes
  size_t candidate = 0;
  std::string name;  // as the chart writes it
  std::string elevation, state, iata, municipality;
  enum class Fate { Add, InDataBase, Twice, Limit } fate = Fate::Add;
  // From the companion files:
  long runwayLength = UnknownLength - 1;  // of the runway chosen so far; below UnknownLength for none
  std::string runway, atis, tower;
  std::vector<size_t> vors, beacons;  // the navaids associated with it
};

struct Navaid {
  std::string text, frequency;
  std::optional<GeoPoint> position;
};

// Rows of a companion file that could not be used, told once in a note.
struct PassedOver {
  long count = 0, firstLine = 0;
  void add(long line) {
    if (count++ == 0) firstLine = line;
  }
};

std::string Counted(long count, const char* one, const char* many);

class OurAirportsImport {
 public:
  OurAirportsImport(const Invocation& inv, Streams& io)
      : inv_(inv),
        io_(io),
        filter_(inv.countries, inv.regions, inv.airportTypes),
        directory_(inv.file == "-" ? std::filesystem::path() : std::filesystem::path(inv.file).parent_path()) {}

  int run();

 private:
  bool readAirports(OurAirportsCsv& file);
  void chooseByLimit();
  void skipThoseThere(const std::unordered_map<std::string, int>& there);
  // The companion files (ourairports_companions.cpp): false when one is there
  // and cannot be read (the message is out).
  bool readCompanions();
  bool readCompanion(const char* name, const std::vector<WantedColumn>& columns, const char* missingNote,
                     void (OurAirportsImport::*row)(const OurAirportsCsv&, const CsvRow&, PassedOver&));
  void runwayRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed);
  void frequencyRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed);
  void navaidRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed);
  // The records (ourairports_records.cpp).
  std::string nearestNavaid(const Chosen& airport, const std::vector<size_t>& associated,
                            const std::vector<Navaid>& navaids, const SpatialGrid& grid,
                            const std::vector<size_t>& gridNavaids, std::string& frequency) const;
  // longestOpen: each candidate's, side by side (the search looks at thousands).
  std::string alternates(const Chosen& airport, const SpatialGrid& grid, const std::vector<int32_t>& longestOpen) const;
  int write(RowImport& rows);
  // The candidate (or the airport to add) of an ident; -1 (null) for none.
  long candidateOf(std::string_view ident);
  Chosen* chosenOf(std::string_view ident);

  const Invocation& inv_;
  Streams& io_;
  AirportFilter filter_;
  std::filesystem::path directory_;
  std::string fileName_;  // how the summary names FILE
  std::vector<Candidate> candidates_;
  std::vector<GeoPoint> positions_;  // of the candidates
  std::optional<IdentIndex> byIdent_;  // the candidates by ident, made once airports.csv is read
  std::string lastIdent_;              // the ident looked up last, and what it gave
  long lastCandidate_ = -1;
  std::vector<Chosen> chosen_;
  long nameColumn_ = 0, elevationColumn_ = 0, regionColumn_ = 0;
  long bad_ = 0, inDataBase_ = 0, twice_ = 0, cutByLimit_ = 0;
  std::vector<std::string> companionsUsed_;
  std::vector<Navaid> vors_, beacons_;
};


}  // namespace nvk::nvdb::ourairports
