/*
 * Runs the import from start to end: it reads the airports, marks those that --limit or the data
 * base rules out, checks that the rest fit, reads the companion files and writes the records.
 * Airports stay in chosen_ with a fate instead of being removed, so indexes into it hold
 * throughout. Candidates, chosen and added airports refer to one another by index, which is how a
 * companion row's ident leads to the airport it belongs to. The counts kept on the way make up the
 * summary.
 */
#include "nvdb/ourairports_import.h"

#include <algorithm>

#include "nvdb/airport_identifiers.h"
#include "nvdb/data_base.h"
#include "nvdb/import_checks.h"
#include "nvdb/ourairports_mapping.h"
#include "nvdb/text_convert.h"
#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace ourairports {

// A new reading has an empty lastIdent and -1, which is already the right answer for an empty
// ident. The cache is in the reading rather than in the import, so companion files read at the
// same time do not disturb each other's. byIdent_ must have been made before.
long OurAirportsImport::candidateOf(std::string_view ident, CompanionReading& reading) const {
  if (ident != reading.lastIdent) {
    reading.lastIdent = ident;
    reading.lastCandidate = ident.empty() ? -1 : byIdent_->find(ident);
  }
  return reading.lastCandidate;
}

// The pointer leads into added_ and holds only while that vector does not grow: skipThoseThere()
// has to be finished before companion rows are read.
Added* OurAirportsImport::addedOf(std::string_view ident, CompanionReading& reading) {
  const long found = candidateOf(ident, reading);
  if (found < 0) return nullptr;
  const int added = candidates_[static_cast<size_t>(found)].added;
  return added < 0 ? nullptr : &added_[static_cast<size_t>(added)];
}

// Without a limit, or with no more airports than it allows, nothing is marked and cutByLimit_
// stays 0.
void OurAirportsImport::chooseByLimit() {
  if (inv_.limit <= 0 || chosen_.size() <= static_cast<size_t>(inv_.limit)) return;
  // By type, then name, then place in the file; the keys side by side, the
  // first eight bytes of each name as a number that orders as they do, for
  // the many thousands. Only which ones come first matters, not their order.
  struct Key {
    int rank;
    uint64_t head;  // the name's first eight bytes, big end first, zeros after a shorter one
    std::string_view name;
    size_t index;
  };
  const auto headOf = [](std::string_view name) {
    uint64_t head = 0;
    // "AB" gives 0x4142000000000000, which is below "ABC" with 0x4142430000000000. The cast to
    // unsigned char keeps bytes from 0x80 up from being sign-extended over the bytes before them.
    for (size_t i = 0; i < 8; ++i) head = head << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return head;
  };
  std::vector<Key> order;
  order.reserve(chosen_.size());
  for (size_t i = 0; i < chosen_.size(); ++i)
    order.push_back({chosen_[i].rank, headOf(chosen_[i].name), chosen_[i].name, i});
  const auto limit = static_cast<std::ptrdiff_t>(inv_.limit);
  // The index as the last key leaves no two entries equal, so the same file and limit give the
  // same choice. Names with equal heads still need the full comparison, as they may differ after
  // the eighth byte.
  std::nth_element(order.begin(), order.begin() + limit, order.end(), [](const Key& a, const Key& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.head != b.head) return a.head < b.head;
    if (const int c = a.name.compare(b.name); c != 0) return c < 0;
    return a.index < b.index;
  });
  // What stands from limit on is cut: of 10 airports with --limit 3, 7 are marked and cutByLimit_
  // is 7.
  for (auto k = order.begin() + limit; k != order.end(); ++k) chosen_[k->index].fate = Chosen::Fate::Limit;
  cutByLimit_ = static_cast<long>(order.size()) - inv_.limit;
}

void OurAirportsImport::skipThoseThere(const std::unordered_map<std::string, int>& there) {
  // An upper bound, counted before the loop below drops the airports there already and the
  // repeated ones.
  added_.reserve(static_cast<size_t>(
      std::count_if(chosen_.begin(), chosen_.end(), [](const Chosen& c) { return c.fate == Chosen::Fate::Add; })));
  for (size_t i = 0; i < chosen_.size(); ++i) {
    Chosen& c = chosen_[i];
    if (c.fate != Chosen::Fate::Add) continue;
    const std::string& ident = candidates_[c.candidate].ident;
    if (const auto found = there.empty() ? there.end() : there.find(UpperCaseCode(ident)); found != there.end()) {
      io_.err << "nvdb: line " + std::to_string(c.line) + ": note: " + QuotedText(ident) +
                     " is in the data base already (record " + std::to_string(found->second) + "); skipped\n";
      c.fate = Chosen::Fate::InDataBase;
      ++inDataBase_;
      continue;
    }
    // The first row of an ident is the one its lookups find; a later one is added only when that one is not.
    const Candidate& first = candidates_[static_cast<size_t>(byIdent_->find(ident))];
    if (first.added >= 0) {
      io_.err << "nvdb: line " + std::to_string(c.line) + ": note: " + QuotedText(ident) + " is on line " +
                     std::to_string(chosen_[added_[static_cast<size_t>(first.added)].chosen].line) + " too; skipped\n";
      c.fate = Chosen::Fate::Twice;
      ++twice_;
      continue;
    }
    // The index is taken before the entry is appended, so it is the new entry's own place. The
    // links go both ways: from candidate to added airport, and from there back to chosen_.
    candidates_[c.candidate].added = static_cast<int>(added_.size());
    added_.emplace_back().chosen = i;
  }
}

int OurAirportsImport::run() {
  if (!EncodingKnown(inv_.encoding, io_)) return exit_status::Unusable;
  DataBase db(inv_.kind, inv_.directory);
  if (!DataBaseUsable(db, inv_.directory, io_)) return exit_status::Unusable;
  fileName_ = inv_.file == "-" ? "standard input" : std::filesystem::path(inv_.file).filename().string();

  if (!readAirports()) return exit_status::Unusable;
  chooseByLimit();
  skipThoseThere(AirportIdentifiers(db.files()));
  const auto toAdd = static_cast<long>(added_.size());
  if (chosen_.empty()) io_.err << "nvdb: note: no airport of " + fileName_ + " passes the filters\n";

  RowImport rows(db.files(), io_.err);
  // Room: the free numbers, and the slots left before the slot counter would pass 32767.
  long free = 0;
  for (long n = db::FirstRecordNumber; n <= db::LastRecordNumber; ++n) free += rows.appender().inUse(n) ? 0 : 1;
  // Each record needs both a number and a slot, so the scarcer decides: with 40 free numbers and
  // the next slot 9 below the highest, 10 fit. A counter already past the highest slot gives 0,
  // not a negative room.
  const long room = std::max(0L, std::min(free, db::HighestSlot - rows.appender().nextSlot() + 1));
  // All or nothing: too many airports end the import here, before the companion files are read and
  // before a record is written.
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

  // The counts are read when this is called, not here, so the same text serves a finished import
  // and one that broke off.
  const auto summary = [&] {
    std::string text = Counted(rows.imported(), "airport", "airports") + " added";
    if (inDataBase_ > 0) text += ", " + std::to_string(inDataBase_) + " skipped (in the data base already)";
    if (twice_ > 0) text += ", " + std::to_string(twice_) + " skipped (an ident given twice)";
    if (cutByLimit_ > 0) text += ", " + std::to_string(cutByLimit_) + " cut by --limit";
    if (rows.bad() + bad_ > 0) text += ", " + Counted(rows.bad() + bad_, "bad row", "bad rows") + " skipped";
    if (rows.cut() > 0) text += ", " + Counted(rows.cut(), "value", "values") + " cut";
    // Sorted so that the summary names the files in the same order, whatever order they were noted
    // in.
    std::sort(companionsUsed_.begin(), companionsUsed_.end());
    text += "; from " + fileName_;
    // Three names a, b and c come out as " with a, b and c", two as " with a and b".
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

// Each call gets an object of its own, as run() adds to counts and lists that it expects to find
// empty.
int RunOurAirportsImport(const Invocation& inv, Streams& io) { return ourairports::OurAirportsImport(inv, io).run(); }

}  // namespace nvk::nvdb
