// nvdb reindex: the letter indexes A to Z rebuilt from the map and the current names.
#include <algorithm>
#include <set>

#include "nvdb/commands.h"
#include "nvdb/data_base.h"
#include "nvdb/data_base_survey.h"

namespace nvk::nvdb {

namespace {

// The new entries of one letter: the old entries that stay (same order), then
// the records that newly belong there in the order they were added (by slot).
std::vector<int16_t> RebuiltEntries(const Survey& survey, char letter) {
  std::vector<int16_t> entries;
  std::set<int> taken;
  for (const IndexEntry& e : survey.letters[static_cast<size_t>(letter - 'A')]) {
    const auto r = survey.records.find(e.number);
    if (r == survey.records.end() || r->second.initial != letter || taken.count(e.number)) continue;
    entries.push_back(static_cast<int16_t>(e.number));
    taken.insert(e.number);
  }
  std::vector<const SurveyedRecord*> added;
  for (const auto& [number, r] : survey.records)
    if (r.initial == letter && !taken.count(number)) added.push_back(&r);
  std::stable_sort(added.begin(), added.end(),
                   [](const SurveyedRecord* a, const SurveyedRecord* b) { return a->slot < b->slot; });
  for (const SurveyedRecord* r : added) entries.push_back(static_cast<int16_t>(r->number));
  return entries;
}

}  // namespace

int RunReindex(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  const DataBaseImage before = db.readImage();
  const Survey survey = SurveyDataBase(db, before);
  long changed = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::vector<int16_t> entries = RebuiltEntries(survey, letter);
    const PositionFile& old = before.letters[static_cast<size_t>(letter - 'A')];
    // An index that already holds exactly these entries, in a file of its own size, stays as it is.
    std::vector<int16_t> wanted{static_cast<int16_t>(entries.size() + 1)};
    wanted.insert(wanted.end(), entries.begin(), entries.end());
    if (old.exists && old.bytes == static_cast<long>(old.values.size()) * 2 && old.values.size() >= wanted.size() &&
        std::equal(wanted.begin(), wanted.end(), old.values.begin()))
      continue;
    db.files().replaceIndex(letter, entries);
    io.out << db.files().indexName(letter) << ": " << entries.size() << (entries.size() == 1 ? " entry" : " entries")
           << "\n";
    ++changed;
  }
  io.out << "nvdb: " << changed << (changed == 1 ? " letter index" : " letter indexes") << " rewritten, "
         << survey.records.size() << (survey.records.size() == 1 ? " record" : " records") << " indexed\n";
  return exit_status::Done;
}

}  // namespace nvk::nvdb
