// nvdb delete: one record number taken out of the data base, as the programs' DELETE does.
#include "nvdb/commands.h"
#include "nvdb/data_base.h"

namespace nvk::nvdb {

int RunDelete(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  const auto number = static_cast<int16_t>(inv.number);
  const DataBaseFiles& files = db.files();
  // The map first, then the letter indexes, in the programs' order: an
  // interruption leaves the number listed without a record, which the
  // listings skip and a second run mends.
  int16_t slot = 0;
  if (std::optional<RecordMapFile> map = files.openExistingMap(true)) {
    slot = map->rawAt(number);
    if (slot != 0) map->write(number, 0);
  }
  std::string listedIn;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::optional<LetterIndexFile> index = files.openExistingIndex(files.indexName(letter), true);
    if (index && index->remove(number)) listedIn += (listedIn.empty() ? "" : ", ") + files.indexName(letter);
  }
  if (slot == 0 && listedIn.empty()) {
    io.err << "nvdb: record " << inv.number << ": no such record (no map entry, in no letter index)\n";
    return exit_status::Problems;
  }
  io.out << "nvdb: record " << inv.number << " deleted: "
         << (slot != 0 ? "map entry " + std::to_string(slot) + " set to 0" : std::string("it had no map entry"))
         << (listedIn.empty() ? "; in no letter index" : "; taken out of " + listedIn) << "\n";
  return exit_status::Done;
}

}  // namespace nvk::nvdb
