#include "nvdb/ourairports_import.h"

#include <algorithm>

#include "nvdb/airport_identifiers.h"
#include "nvdb/data_base.h"
#include "nvdb/name_abbreviation.h"
#include "nvdb/ourairports_mapping.h"
#include "nvdb/text_convert.h"
#include "nvdb/text_decoder.h"
#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace ourairports {

namespace {

struct AirportsColumns {
  enum : size_t { Ident, Type, Name, Latitude, Longitude, Elevation, Country, Region, Municipality, Iata };
};
const std::vector<WantedColumn> kAirportsColumns{
    {"ident", true},        {"type", true},         {"name", true},         {"latitude_deg", true},
    {"longitude_deg", true}, {"elevation_ft", false}, {"iso_country", true}, {"iso_region", true},
    {"municipality", false}, {"iata_code", false}};

}  // namespace

std::string Counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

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
  fileName_ = inv_.file == "-" ? "standard input" : std::filesystem::path(inv_.file).filename().string();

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

  if (!readCompanions()) return exit_status::Unusable;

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

}  // namespace ourairports

int RunOurAirportsImport(const Invocation& inv, Streams& io) { return ourairports::OurAirportsImport(inv, io).run(); }

}  // namespace nvk::nvdb
