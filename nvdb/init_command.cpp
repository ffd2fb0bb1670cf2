// nvdb init: a new, empty data base, over nothing but a data base's own files.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "nvdb/commands.h"
#include "nvdb/data_base.h"
#include "nvdb/import_input.h"
#include "nvdb/text_convert.h"
#include "screen/platform/runtime_error.h"
#include "store/aircraft_record.h"

namespace nvk::nvdb {

namespace {

namespace fs = std::filesystem;

// Whether a file of the directory is one of a data base's own, as the store
// finds them in any letter case: the record map, the index file of one
// initial (A.IDX to Z.IDX, and the 1.IDX a name beginning with a digit is
// filed in), the two programs' data files.
bool IsDataBaseFile(const std::string& name) {
  if (name.size() == 5 && InitialCanNameFile(name[0]) && SameNoCase(std::string_view(name).substr(1), db::IndexSuffix))
    return true;
  for (std::string_view own :
       {std::string_view(db::RecordMapName), std::string_view(LayoutOf(DataBaseKind::Airport).dataFileName),
        std::string_view(LayoutOf(DataBaseKind::Aircraft).dataFileName)})
    if (SameNoCase(name, own)) return true;
  return false;
}

struct Found {
  std::vector<fs::path> own;          // the data base's files there, sorted by name
  std::vector<fs::path> halfMade;     // X.IDX.NEW files
  std::vector<fs::path> directories;  // directories standing at a data base file's name
};

Found LookInto(const fs::path& dir) {
  Found found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool own = IsDataBaseFile(name), halfMade = IsLeftReplacement(name);
    if (!own && !halfMade) continue;
    std::error_code statError;
    if (it->symlink_status(statError).type() == fs::file_type::directory)
      found.directories.push_back(it->path());
    else
      (own ? found.own : found.halfMade).push_back(it->path());
  }
  if (ec) throw RuntimeError(err::PathFileAccess, dir.string() + ": " + FileErrorText(ec.value()));
  // The record map first, then the rest by name, so the message names the map when it is there.
  std::sort(found.own.begin(), found.own.end(), [](const fs::path& a, const fs::path& b) {
    const bool aMap = SameNoCase(a.filename().string(), db::RecordMapName);
    const bool bMap = SameNoCase(b.filename().string(), db::RecordMapName);
    return aMap != bMap ? aMap : a.filename() < b.filename();
  });
  return found;
}

void Remove(const fs::path& path) {
  if (::unlink(path.c_str()) == 0) return;
  const int e = errno;
  throw RuntimeError(e == EACCES || e == EPERM || e == EROFS ? err::PermissionDenied : err::PathFileAccess,
                     path.string() + ": " + FileErrorText(e));
}

// A file's name for a message: as it is, or quoted and escaped where it holds
// bytes a terminal could act on (an index file named by a code page 437 byte).
std::string Shown(const std::string& prefix, const fs::path& file) {
  const std::string name = prefix + file.filename().string();
  const std::string quoted = QuotedText(name);
  return quoted == "\"" + name + "\"" ? name : quoted;
}

std::string Files(size_t count) { return std::to_string(count) + (count == 1 ? " file" : " files"); }

}  // namespace

int RunInit(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  const fs::path dir = db.files().files().resolve(db.files().directory());
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (fs::exists(status) && !fs::is_directory(status)) {
    io.err << "nvdb: " << inv.directory << ": not a directory\n";
    return exit_status::Unusable;
  }
  if (!fs::exists(status)) {
    fs::create_directories(dir, ec);
    if (ec) {
      io.err << "nvdb: " << inv.directory << ": no such directory, and it cannot be made: "
             << (ec.value() == ENOTDIR ? "a part of the path is not a directory" : FileErrorText(ec.value())) << "\n";
      return exit_status::Unusable;
    }
  }
  const std::string prefix = db.files().directory();
  const Found found = LookInto(dir);
  if (!found.directories.empty()) {
    io.err << "nvdb: " << Shown(prefix, found.directories[0])
           << ": a directory stands where a data base file goes; init removes no directory\n";
    return exit_status::Unusable;
  }
  if (!found.own.empty() && !inv.force) {
    io.err << "nvdb: " << Shown(prefix, found.own[0]) << ": a data base file is already there"
           << (found.own.size() > 1 ? " (" + std::to_string(found.own.size()) + " in all)" : "")
           << "; nothing written (--force replaces the data base's files)\n";
    return exit_status::Unusable;
  }
  // Only now is anything deleted: the data base's own files and, with them, the half-made indexes.
  if (inv.force) {
    for (const fs::path& p : found.own) Remove(p);
    for (const fs::path& p : found.halfMade) Remove(p);
  }
  const bool installRecord = inv.kind == DataBaseKind::Aircraft && !inv.empty;
  db.files().createEmpty();
  if (installRecord) db.files().append(db::FirstRecordNumber, AircraftInstallRecord);

  std::string made =
      std::string(installRecord ? "" : "empty ") + KindName(inv.kind) + " data base made in " + inv.directory;
  if (installRecord)
    made += ", holding the install record " + QuotedText(AircraftInstallRecord[1]) + " as number " +
            std::to_string(db::FirstRecordNumber);
  if (!found.own.empty()) made += "; " + Files(found.own.size()) + " of the data base there replaced";
  if (!found.halfMade.empty()) made += "; " + Files(found.halfMade.size()) + " left by an interrupted reindex removed";
  io.out << "nvdb: " << made << "\n";
  return exit_status::Done;
}

}  // namespace nvk::nvdb
