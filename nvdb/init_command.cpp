// nvdb init: a new, empty data base.
#include "nvdb/commands.h"
#include "nvdb/data_base.h"

namespace nvk::nvdb {

int RunInit(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  db.makeDirectory();
  if (!db.directoryExists()) {
    io.err << "nvdb: " << inv.directory << ": no such directory, and it cannot be made\n";
    return exit_status::Unusable;
  }
  if (db.anyDataBaseFile() && !inv.force) {
    io.err << "nvdb: " << inv.directory << ": a data base is already there (--force replaces it)\n";
    return exit_status::Unusable;
  }
  db.createEmpty(inv.kind == DataBaseKind::Aircraft && !inv.empty);
  io.out << "nvdb: empty " << KindName(inv.kind) << " data base made in " << inv.directory << "\n";
  return exit_status::Done;
}

}  // namespace nvk::nvdb
