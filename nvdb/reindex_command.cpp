// nvdb reindex: the letter indexes A to Z rebuilt from the map and the current names.
#include <algorithm>

#include "nvdb/commands.h"
#include "nvdb/data_base.h"
#include "nvdb/data_base_survey.h"

namespace nvk::nvdb {

namespace {

// The new entries of each letter: the old entries that stay (same order), then
// the records that newly belong there in the order they were added (by slot).
std::array<std::vector<int16_t>, 26> RebuiltIndexes(const Survey& survey) {
  std::array<std::vector<int16_t>, 26> indexes;
  std::vector<bool> taken(db::LastRecordNumber + 1, false);
  for (size_t l = 0; l < indexes.size(); ++l) {
    const char letter = static_cast<char>('A' + l);
    for (const IndexEntry& e : survey.letters[l]) {
      const SurveyedRecord* r = survey.record(e.number);
      if (r == nullptr || r->initial != letter || taken[static_cast<size_t>(e.number)]) continue;
      indexes[l].push_back(static_cast<int16_t>(e.number));
      taken[static_cast<size_t>(e.number)] = true;
    }
  }
  std::vector<const SurveyedRecord*> added;
  for (const SurveyedRecord& r : survey.records)
    if (r.initial != 0 && !taken[static_cast<size_t>(r.number)]) added.push_back(&r);
  std::stable_sort(added.begin(), added.end(),
                   [](const SurveyedRecord* a, const SurveyedRecord* b) { return a->slot < b->slot; });
  for (const SurveyedRecord* r : added) indexes[static_cast<size_t>(r->initial - 'A')].push_back(static_cast<int16_t>(r->number));
  return indexes;
}

}  // namespace

int RunReindex(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  const DataBaseImage before = db.readImage();
  const Survey survey = SurveyDataBase(db, before, false);
  if (survey.mapLostRecords) {
    // The letter indexes still list the records the map lost; a rebuild from
    // the map would drop them.
    io.err << "nvdb: " << db.files().mapName() << ": the slot counter is below the slots " << db.files().dataName()
           << " holds, so the record map has lost records that the letter indexes still list; nothing written"
           << " (nvdb check names the damage)\n";
    return exit_status::Unusable;
  }
  for (const std::string& left : db.removeLeftReplacements(before)) {
    io.err << "nvdb: " << ShownFileName(db, left) << " cannot be removed; nothing written\n";
    return exit_status::Unusable;
  }
  std::string report;
  for (const std::string& left : before.leftReplacements)
    report += ShownFileName(db, left) + ": removed, left from a reindex that did not finish\n";
  io.out << report;

  const std::array<std::vector<int16_t>, 26> indexes = RebuiltIndexes(survey);
  long changed = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::vector<int16_t>& entries = indexes[static_cast<size_t>(letter - 'A')];
    const PositionFile& old = before.letters[static_cast<size_t>(letter - 'A')];
    // An index that already holds exactly these entries, in a file of its own size, stays as it is.
    std::vector<int16_t> wanted{static_cast<int16_t>(entries.size() + 1)};
    wanted.insert(wanted.end(), entries.begin(), entries.end());
    if (old.exists() && old.bytes == static_cast<long>(old.values.size()) * 2 && old.values.size() >= wanted.size() &&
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
