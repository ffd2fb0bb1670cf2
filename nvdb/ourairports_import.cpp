// nvdb import airport DIR airports.csv --from ourairports: OurAirports'
// airports that pass the filters, each with its frequencies, navaids,
// longest runway and alternates from the companion files, written as every
// import writes its rows (RowImport). Everything is read before anything is
// written: airports.csv first (every airport of the types imported, for the
// alternates; the ones that pass the filters in full), then the companion
// files for the airports to be added only.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "airport/airport_record.h"
#include "nvdb/airport_identifiers.h"
#include "nvdb/commands.h"
#include "nvdb/data_base.h"
#include "nvdb/ident_index.h"
#include "nvdb/name_abbreviation.h"
#include "nvdb/ourairports_csv.h"
#include "nvdb/ourairports_filter.h"
#include "nvdb/ourairports_mapping.h"
#include "nvdb/row_import.h"
#include "nvdb/spatial_grid.h"
#include "nvdb/text_convert.h"
#include "nvdb/text_decoder.h"
#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace {

namespace fs = std::filesystem;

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

struct AirportsColumns {
  enum : size_t { Ident, Type, Name, Latitude, Longitude, Elevation, Country, Region, Municipality, Iata };
};
const std::vector<WantedColumn> kAirportsColumns{
    {"ident", true},        {"type", true},         {"name", true},         {"latitude_deg", true},
    {"longitude_deg", true}, {"elevation_ft", false}, {"iso_country", true}, {"iso_region", true},
    {"municipality", false}, {"iata_code", false}};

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

std::string Counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
         });
}

class OurAirportsImport {
 public:
  OurAirportsImport(const Invocation& inv, Streams& io)
      : inv_(inv),
        io_(io),
        filter_(inv.countries, inv.regions, inv.airportTypes),
        directory_(inv.file == "-" ? fs::path() : fs::path(inv.file).parent_path()) {}

  int run();

 private:
  bool readAirports(OurAirportsCsv& file);
  void chooseByLimit();
  void skipThoseThere(const std::unordered_map<std::string, int>& there);
  // Each companion file: false when it is there and cannot be read (the message is out).
  bool readCompanion(const char* name, const std::vector<WantedColumn>& columns, const char* missingNote,
                     void (OurAirportsImport::*row)(const OurAirportsCsv&, const CsvRow&, PassedOver&));
  void runwayRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed);
  void frequencyRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed);
  void navaidRow(const OurAirportsCsv& file, const CsvRow& row, PassedOver& passed);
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
  fs::path directory_;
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

long OurAirportsImport::candidateOf(std::string_view ident) {
  // The rows of one airport mostly follow one another.
  if (ident != lastIdent_) {
    lastIdent_ = ident;
    lastCandidate_ = ident.empty() ? -1 : byIdent_->find(ident);
  }
  return lastCandidate_;
}

Chosen* OurAirportsImport::chosenOf(std::string_view ident) {
  const long found = candidateOf(ident);
  if (found < 0) return nullptr;
  const int chosen = candidates_[static_cast<size_t>(found)].chosen;
  return chosen < 0 ? nullptr : &chosen_[static_cast<size_t>(chosen)];
}

bool OurAirportsImport::readAirports(OurAirportsCsv& file) {
  using C = AirportsColumns;
  nameColumn_ = file.column(C::Name);
  elevationColumn_ = file.column(C::Elevation);
  regionColumn_ = file.column(C::Region);
  CsvRow row;
  while (file.next(row)) {
    const int rank = AirportTypeRank(file.cell(row, C::Type));
    if (!filter_.takesType(rank)) continue;
    const bool passes = filter_.takesPlace(file.cell(row, C::Country), file.cell(row, C::Region));
    const std::optional<double> latitude = ParseDegrees(file.cell(row, C::Latitude), 90);
    const std::optional<double> longitude = ParseDegrees(file.cell(row, C::Longitude), 180);
    const std::string_view ident = file.cell(row, C::Ident);
    if (!latitude || !longitude || ident.empty()) {
      // Only the rows that would be imported are bad; the others are no alternate either.
      if (passes) {
        const size_t column = ident.empty() ? C::Ident : !latitude ? C::Latitude : C::Longitude;
        const char* what = ident.empty() ? "no ident" : !latitude ? "no latitude" : "no longitude";
        io_.err << "nvdb: line " + std::to_string(row.line) + ", column " + std::to_string(file.column(column)) +
                       " (" + kAirportsColumns[column].name + "): " + QuotedText(file.cell(row, column)) +
                       " is " + what + "; row not imported\n";
        ++bad_;
      }
      continue;
    }
    const size_t index = candidates_.size();
    candidates_.push_back({std::string(ident)});
    positions_.push_back({*latitude, *longitude});
    if (!passes) continue;
    Chosen c;
    c.line = row.line;
    c.rank = rank;
    c.candidate = index;
    c.name = ChartName(file.cell(row, C::Name));
    c.elevation = file.cell(row, C::Elevation);
    c.state = StateOf(file.cell(row, C::Region), file.cell(row, C::Country));
    c.iata = file.cell(row, C::Iata);
    c.municipality = file.cell(row, C::Municipality);
    chosen_.push_back(std::move(c));
  }
  if (const std::string why = file.endError(); !why.empty()) {
    io_.err << "nvdb: " + why + "; nothing imported\n";
    return false;
  }
  std::vector<std::string_view> idents;
  idents.reserve(candidates_.size());
  for (const Candidate& c : candidates_) idents.push_back(c.ident);
  byIdent_.emplace(std::move(idents));
  return true;
}

void OurAirportsImport::chooseByLimit() {
  if (inv_.limit <= 0 || chosen_.size() <= static_cast<size_t>(inv_.limit)) return;
  // By type, then name, then place in the file; the keys side by side, for a sort of many thousands.
  struct Key {
    int rank;
    std::string_view name;
    size_t index;
  };
  std::vector<Key> order;
  order.reserve(chosen_.size());
  for (size_t i = 0; i < chosen_.size(); ++i) order.push_back({chosen_[i].rank, chosen_[i].name, i});
  std::sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (const int c = a.name.compare(b.name); c != 0) return c < 0;
    return a.index < b.index;
  });
  for (size_t i = static_cast<size_t>(inv_.limit); i < order.size(); ++i)
    chosen_[order[i].index].fate = Chosen::Fate::Limit;
  cutByLimit_ = static_cast<long>(order.size()) - inv_.limit;
}

void OurAirportsImport::skipThoseThere(const std::unordered_map<std::string, int>& there) {
  for (size_t i = 0; i < chosen_.size(); ++i) {
    Chosen& c = chosen_[i];
    if (c.fate != Chosen::Fate::Add) continue;
    const std::string& ident = candidates_[c.candidate].ident;
    if (const auto found = there.find(UpperCaseCode(ident)); found != there.end()) {
      io_.err << "nvdb: line " + std::to_string(c.line) + ": note: " + QuotedText(ident) +
                     " is in the data base already (record " + std::to_string(found->second) + "); skipped\n";
      c.fate = Chosen::Fate::InDataBase;
      ++inDataBase_;
      continue;
    }
    // The first row of an ident is the one its lookups find; a later one is added only when that one is not.
    const Candidate& first = candidates_[static_cast<size_t>(byIdent_->find(ident))];
    if (first.chosen >= 0) {
      io_.err << "nvdb: line " + std::to_string(c.line) + ": note: " + QuotedText(ident) + " is on line " +
                     std::to_string(chosen_[static_cast<size_t>(first.chosen)].line) + " too; skipped\n";
      c.fate = Chosen::Fate::Twice;
      ++twice_;
      continue;
    }
    candidates_[c.candidate].chosen = static_cast<int>(i);
  }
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

int OurAirportsImport::run() {
  if (!TextDecoder::ForEncoding(inv_.encoding)) {
    io_.err << "nvdb: " + QuotedText(inv_.encoding) + " names no encoding iconv knows (iconv -l lists them)\n"
            << UsageLine(Command::Import) << "\n";
    return exit_status::Unusable;
  }
  DataBase db(inv_.kind, inv_.directory);
  if (const std::string why = db.unusableMessage(inv_.directory, " (nvdb init makes one)"); !why.empty()) {
    io_.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  fileName_ = inv_.file == "-" ? "standard input" : fs::path(inv_.file).filename().string();

  {
    OurAirportsCsv airports(inv_.file, io_.in);
    if (const std::string why = airports.open(inv_.encoding, kAirportsColumns); !why.empty()) {
      io_.err << "nvdb: " + why + "; nothing imported\n";
      return exit_status::Unusable;
    }
    if (!readAirports(airports)) return exit_status::Unusable;
  }
  chooseByLimit();
  skipThoseThere(AirportIdentifiers(db.files()));
  const long toAdd = std::count_if(chosen_.begin(), chosen_.end(), [](const Chosen& c) { return c.fate == Chosen::Fate::Add; });
  if (chosen_.empty()) io_.err << "nvdb: note: no airport of " + fileName_ + " passes the filters\n";

  RowImport rows(db.files(), io_.err);
  // Room: the free numbers, and the slots left before the slot counter would pass 32767.
  long free = 0;
  for (long n = db::FirstRecordNumber; n <= db::LastRecordNumber; ++n) free += rows.appender().inUse(n) ? 0 : 1;
  const long room = std::max(0L, std::min(free, db::HighestSlot - rows.appender().nextSlot() + 1));
  if (toAdd > room) {
    // How many pass the filters, what of them --limit takes and the data base has already, and how many fit.
    std::string text = Counted(static_cast<long>(chosen_.size()), "airport passes", "airports pass") + " the filters";
    if (cutByLimit_ > 0)
      text += ", --limit " + std::to_string(inv_.limit) + " takes " + std::to_string(inv_.limit) + " of them";
    if (inDataBase_ + twice_ > 0) text += ", " + std::to_string(inDataBase_ + twice_) + " in the data base already";
    text += (cutByLimit_ > 0 || inDataBase_ + twice_ > 0 ? ", and " : " and ") + std::to_string(room) +
            " fit in the data base (it holds at most 9998 records): nothing imported";
    if (cutByLimit_ == 0) text += "; --limit N takes the first N by type, then by name";
    io_.err << "nvdb: " + text + "\n";
    return exit_status::Unusable;
  }

  if (!readCompanion("runways.csv", kRunwaysColumns,
                     "ActiveRunway stays empty, and alternates are chosen without runway lengths",
                     &OurAirportsImport::runwayRow) ||
      !readCompanion("airport-frequencies.csv", kFrequenciesColumns, "AtisFrequency and TowerFrequency stay empty",
                     &OurAirportsImport::frequencyRow) ||
      !readCompanion("navaids.csv", kNavaidsColumns,
                     "VorName, VorFrequency, BeaconName and BeaconFrequency stay empty", &OurAirportsImport::navaidRow))
    return exit_status::Unusable;

  const auto summary = [&] {
    std::string text = Counted(rows.imported(), "airport", "airports") + " added";
    if (inDataBase_ > 0) text += ", " + std::to_string(inDataBase_) + " skipped (in the data base already)";
    if (twice_ > 0) text += ", " + std::to_string(twice_) + " skipped (an ident given twice)";
    if (cutByLimit_ > 0) text += ", " + std::to_string(cutByLimit_) + " cut by --limit";
    if (rows.bad() + bad_ > 0) text += ", " + Counted(rows.bad() + bad_, "bad row", "bad rows") + " skipped";
    if (rows.cut() > 0) text += ", " + Counted(rows.cut(), "value", "values") + " cut";
    std::sort(companionsUsed_.begin(), companionsUsed_.end());
    text += "; from " + fileName_;
    for (size_t i = 0; i < companionsUsed_.size(); ++i)
      text += (i == 0 ? " with " : i + 1 == companionsUsed_.size() ? " and " : ", ") + companionsUsed_[i];
    return text;
  };
  int status = exit_status::Done;
  try {
    status = write(rows);
  } catch (const RuntimeError&) {
    io_.out << "nvdb: " + summary() + " before the failure\n";
    throw;
  }
  io_.out << "nvdb: " + summary() + "\n";
  return status;
}

}  // namespace

int RunOurAirportsImport(const Invocation& inv, Streams& io) { return OurAirportsImport(inv, io).run(); }

}  // namespace nvk::nvdb
