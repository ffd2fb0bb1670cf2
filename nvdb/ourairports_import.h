#pragma once
// nvdb import airport DIR airports.csv --from ourairports: OurAirports'
// airports that pass the filters, each with its frequencies, navaids,
// longest runway and alternates from the companion files, written as every
// import writes its rows (RowImport). Everything is read before anything is
// written: airports.csv first (every airport of the types imported, for the
// alternates; the ones that pass the filters in full), then the companion
// files for the airports to be added only. The steps are in four files:
// ourairports_airports.cpp (airports.csv), ourairports_import.cpp (the
// filters, --limit, the airports there already, the room),
// ourairports_companions.cpp and ourairports_records.cpp (the navaids and
// alternates, the records written).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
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
  int added = -1;                     // its place among the airports to add, or -1
};

// An airport that passes the filters.
struct Chosen {
  long line = 0;
  int rank = 0;  // its type's place in OurAirportsTypes
  enum class Fate : char { Add, InDataBase, Twice, Limit } fate = Fate::Add;
  size_t candidate = 0;
  std::string name;  // as the chart writes it
  std::string elevation, state, iata, municipality;
};

// An airport to be added, and what the companion files give it: apart from
// Chosen, since many more pass the filters than --limit takes.
struct Added {
  size_t chosen = 0;  // its place among the airports that pass the filters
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

class OurAirportsImport {
 public:
  OurAirportsImport(const Invocation& inv, Streams& io)
      : inv_(inv),
        io_(io),
        filter_(inv.countries, inv.regions, inv.airportTypes),
        directory_(inv.file == "-" ? std::filesystem::path() : std::filesystem::path(inv.file).parent_path()) {}

  int run();

 private:
  // airports.csv (ourairports_airports.cpp): false when it cannot be read (the message is out).
  struct AirportRows {  // what a piece of the file gives, its lines counted from the piece's first
    std::vector<Candidate> candidates;
    std::vector<GeoPoint> positions;
    std::vector<Chosen> chosen;  // their candidates' places among those of the piece
    std::vector<std::pair<long, std::string>> badRows;  // a line, and the note after "nvdb: line N"
    long lines = 1;     // the line the piece's reading ended on
    bool meets = false;  // read to where the next piece begins, without a fault
  };
  bool readAirports();
  bool readAirportPieces(OurAirportsCsv& first, const std::vector<uint64_t>& starts,
                         std::vector<AirportRows>& pieces) const;
  void takeAirportRow(const OurAirportsCsv& file, const CsvRowView& row, AirportRows& into) const;
  void joinAirportRows(std::vector<AirportRows>& pieces);
  void chooseByLimit();
  void skipThoseThere(const std::unordered_map<std::string, int>& there);
  // The companion files (ourairports_companions.cpp), read at once, each
  // on a thread of its own (each changes only what is its own: the runways
  // the candidates' lengths and the runway, the frequencies ATIS and tower,
  // the navaids theirs, then their grids), and beside them the candidates put
  // in their grid: false when one is there and cannot be read (the message
  // is out).
  struct CompanionReading {
    std::string said;  // its notes, or why it cannot be read, said once all are read
    bool readable = true, used = false;
    PassedOver passed;
    std::string lastIdent;  // the ident looked up last, and what it gave
    long lastCandidate = -1;
  };
  using CompanionRow = void (OurAirportsImport::*)(const OurAirportsCsv&, const CsvRowView&, CompanionReading&);
  bool readCompanions();
  CompanionReading readCompanion(const char* name, const std::vector<WantedColumn>& columns, const char* missingNote,
                                 CompanionRow each);
  void runwayRow(const OurAirportsCsv& file, const CsvRowView& row, CompanionReading& reading);
  void frequencyRow(const OurAirportsCsv& file, const CsvRowView& row, CompanionReading& reading);
  void navaidRow(const OurAirportsCsv& file, const CsvRowView& row, CompanionReading& reading);
  // The records (ourairports_records.cpp).
  std::string nearestNavaid(const Chosen& airport, const std::vector<size_t>& associated,
                            const std::vector<Navaid>& navaids, const SpatialGrid& grid,
                            const std::vector<size_t>& gridNavaids, std::string& frequency) const;
  // longestOpen: each candidate's, side by side (the search looks at thousands).
  std::string alternates(const Chosen& airport, const std::vector<int32_t>& longestOpen) const;
  int write(RowImport& rows);
  // The candidate (or the airport to add) of an ident; -1 (null) for none.
  // The rows of one airport mostly follow one another: the last lookup is kept.
  long candidateOf(std::string_view ident, CompanionReading& reading) const;
  Added* addedOf(std::string_view ident, CompanionReading& reading);

  const Invocation& inv_;
  Streams& io_;
  AirportFilter filter_;
  std::filesystem::path directory_;
  std::string fileName_;  // how the summary names FILE
  std::vector<Candidate> candidates_;
  std::vector<GeoPoint> positions_;  // of the candidates
  std::optional<IdentIndex> byIdent_;  // the candidates by ident, made once airports.csv is read
  std::vector<Chosen> chosen_;
  std::vector<Added> added_;  // in the order of chosen_
  long nameColumn_ = 0, elevationColumn_ = 0, regionColumn_ = 0;
  long bad_ = 0, inDataBase_ = 0, twice_ = 0, cutByLimit_ = 0;
  std::vector<std::string> companionsUsed_;
  std::vector<Navaid> vors_, beacons_;
  // The navaids with a position, and every candidate, in grids; the navaids' places in them.
  std::optional<SpatialGrid> vorGrid_, beaconGrid_, airportGrid_;
  std::vector<size_t> gridVors_, gridBeacons_;
};


}  // namespace nvk::nvdb::ourairports
