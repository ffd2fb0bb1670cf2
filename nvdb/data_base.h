#pragma once
// The tool's hold on one data base directory: the store's DataBaseFiles for
// the directory given on the command line, and a whole image of the position
// files for check and reindex. Every read and write goes through the store.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nvdb/command_line.h"
#include "screen/platform/dos_files.h"
#include "store/data_base_files.h"

namespace nvk::nvdb {

// One file of 16-bit positions (the record map or a letter index) as it lies on disk.
struct PositionFile {
  bool exists = false;
  long bytes = 0;
  std::vector<int16_t> values;  // values[0] is position 1; a cut last byte is left out
};

// The position files and the data file's length, read once.
struct DataBaseImage {
  PositionFile map;
  bool dataExists = false;
  long dataBytes = 0;
  long dataSlots = 0;  // the slots the data file holds, a short last one included
  std::array<PositionFile, 26> letters;  // A to Z
};

class DataBase {
 public:
  DataBase(DataBaseKind kind, const std::string& directory);
  DataBase(const DataBase&) = delete;
  DataBase& operator=(const DataBase&) = delete;

  const DataBaseFiles& files() const { return files_; }
  const RecordLayout& layout() const { return files_.layout(); }

  bool directoryExists() const;
  // Makes the directory when it is missing (a failure shows in directoryExists).
  void makeDirectory() const;
  // Whether a file of a data base is there: the record map, a letter index or the data file.
  bool anyDataBaseFile() const;
  // A new, empty data base: every *.IDX and *.DAT of the directory deleted,
  // the empty files written, and when asked the aircraft install record under
  // number 2, as FORMAT NEW DATA BASE writes it.
  void createEmpty(bool withInstallRecord) const;

  DataBaseImage readImage() const;

  // Why the commands that read a data base cannot use this directory: it has
  // no record map (the message ends with missingHint), or it holds the other
  // program's data file and not this one's, so the kind given on the command
  // line is wrong. Empty when the data base can be used.
  std::string unusableMessage(const std::string& typedDirectory, const std::string& missingHint = "") const;

 private:
  DataBaseKind kind_;
  DosFiles dos_;
  DataBaseFiles files_;
};

}  // namespace nvk::nvdb
