#pragma once
// The tool's hold on one data base directory: the store's DataBaseFiles for
// the directory given on the command line, through which every write goes,
// and an image of the files for check and reindex, read once, each file with
// few read calls (DataDirectory).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nvdb/command_line.h"
#include "nvdb/data_base_directory.h"
#include "screen/platform/dos_files.h"
#include "store/data_base_files.h"

namespace nvk::nvdb {

// One file of 16-bit positions (the record map or a letter index) as it lies on disk.
struct PositionFile {
  FileKind kind = FileKind::Missing;
  long bytes = 0;
  std::vector<int16_t> values;  // values[0] is position 1; a cut last byte is left out
  bool exists() const { return kind == FileKind::Regular; }
};

// What the data file holds of each slot from 2 up: its name field and
// whether it is zeros only (a slot never written).
struct DataFileImage {
  FileKind kind = FileKind::Missing;
  long bytes = 0;
  long slots = 0;  // the slots the file holds, slot 1 and a short last one included
  size_t nameWidth = 0;
  // For slots 2 to 32767 at most (no map entry reaches further):
  std::string names;        // slot s's name field at (s - 2) x nameWidth; zeros past the end
  std::vector<uint8_t> zeros;  // [s - 2]: 1 when slot s holds zeros only
  bool exists() const { return kind == FileKind::Regular; }
  std::string_view name(long slot) const {
    return std::string_view(names).substr(static_cast<size_t>(slot - 2) * nameWidth, nameWidth);
  }
};

// The position files and the data file, each read once, and what else stands in the directory.
struct DataBaseImage {
  PositionFile map;
  DataFileImage data;
  std::array<PositionFile, 26> letters;  // A to Z
  // Letter indexes a replacement left unfinished ("K.IDX.NEW"), as named in the directory.
  std::vector<std::string> leftReplacements;
};

// What a command does with the data base, for the files it cannot do without.
enum class DataBaseUse {
  Check,   // reads everything and reports what is not a file as damage
  Export,  // reads the record map and the data file
  Write,   // import, reindex: every file of the data base
};

class DataBase {
 public:
  DataBase(DataBaseKind kind, const std::string& directory);
  DataBase(const DataBase&) = delete;
  DataBase& operator=(const DataBase&) = delete;

  DataBaseKind kind() const { return kind_; }
  const DataBaseFiles& files() const { return files_; }
  const RecordLayout& layout() const { return files_.layout(); }

  DataBaseImage readImage() const;
  // The record map alone, read whole.
  PositionFile readMap() const;
  // The data file opened for reading (nothing opened unless it is a regular file).
  OpenedFile openData() const;

  // Why a command cannot use this directory: it has no record map (the
  // message ends with missingHint); it holds the other program's data file
  // and not this one's, so the kind given on the command line is wrong; or a
  // file the use needs stands there as a directory, FIFO or device (check
  // reports those as damage instead). Empty when the data base can be used.
  std::string unusableMessage(const std::string& typedDirectory, const std::string& missingHint = "",
                              DataBaseUse use = DataBaseUse::Write) const;

  // What stands under a file name of the data base ("K.IDX"), as the directory lists it.
  FileKind kindOf(std::string_view fileName) const;
  // Removes the replacements a run left unfinished; returns the names it could not remove.
  std::vector<std::string> removeLeftReplacements(const DataBaseImage& image) const;
  // The directory as listed when first asked.
  const DataDirectory& listing() const;

 private:
  PositionFile readPositions(std::string_view fileName) const;

  DataBaseKind kind_;
  DosFiles dos_;
  DataBaseFiles files_;
  mutable std::optional<DataDirectory> listing_;
};

// Whether a directory entry is a letter index's unfinished replacement, the
// "K.IDX.NEW" a reindex writes beside K.IDX (K a letter A to Z), in any case.
bool IsLeftReplacement(std::string_view name);

// A name found in the directory (one of the data base's own names in any
// case, so it holds no byte a terminal acts on) after the directory as typed.
std::string ShownFileName(const DataBase& db, const std::string& entryName);

}  // namespace nvk::nvdb
