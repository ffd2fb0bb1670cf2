// nvdb check: reads a data base and reports damage and by-design states.
#include "nvdb/commands.h"
#include "nvdb/data_base.h"
#include "nvdb/data_base_survey.h"

namespace nvk::nvdb {

// Surveys a data base and prints each finding on its own line, then the counts, to standard
// output. An unusable data base is refused first, with its message on the error stream and no
// report. Only damage gives the status Problems, so two notes and no damage still return 0.
int RunCheck(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory, "", DataBaseUse::Check); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  const Survey survey = SurveyDataBase(db, db.readImage());
  long damage = 0, notes = 0;
  std::string report;
  for (const Finding& f : survey.findings) {
    report += (f.damage ? "damage: " : "note: ") + f.text + "\n";
    ++(f.damage ? damage : notes);
  }
  const size_t records = survey.records.size();
  report += std::to_string(records) + (records == 1 ? " record, " : " records, ") + std::to_string(damage) +
            (damage == 1 ? " damage, " : " damages, ") + std::to_string(notes) + (notes == 1 ? " note" : " notes") +
            "\n";
  io.out << report;
  return damage > 0 ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb
