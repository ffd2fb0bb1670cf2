/*
 * Turns the directory a user typed into a view of one data base that commands can test and read.
 * The directory is listed when first needed and names are then looked up in that one listing, so
 * an entry created later is not found. unusableMessage tells whether a command may go on, and
 * readImage gathers the map, the letter indexes and a reduced form of the data file.
 * removeLeftReplacements works from such an image.
 */
#include "nvdb/data_base.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "store/aircraft_record.h"

namespace nvk::nvdb {

namespace {

// The directory as a prefix of file names: it ends with a separator.
std::string DirectoryPrefix(const std::string& directory) {
  if (directory.back() == '/' || directory.back() == '\\') return directory;
  return directory + "/";
}

// Each pair is low byte first: bytes 34 12 (hex) give 0x1234, and FF FF gives -1. The casts to
// uint8_t keep a byte of 0x80 or more from being sign-extended over the other half.
std::vector<int16_t> Words(const std::string& bytes) {
  std::vector<int16_t> values(bytes.size() / 2);
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                                           (static_cast<uint8_t>(bytes[2 * i + 1]) << 8)));
  return values;
}

}  // namespace

bool IsLeftReplacement(std::string_view name) {
  static const std::string suffix = std::string(db::IndexSuffix) + ".NEW";
  // With the length settled first, name[0] exists and a name with two letters before the suffix is
  // refused.
  if (name.size() != 1 + suffix.size()) return false;
  const char letter = name[0];
  return ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && SameNoCase(name.substr(1), suffix);
}

// files_ is given dos_, so dos_ must stay declared before it in the class: members are constructed
// in that order.
DataBase::DataBase(DataBaseKind kind, const std::string& directory)
    : kind_(kind), files_(dos_, LayoutOf(kind), DirectoryPrefix(directory)) {
  // DOS paths such as C:\NVK\AIRPORT\ work as they do in the programs.
  dos_.mapDrivesFromEnvironment();
}

// Not refreshed once filled: a file removed by removeLeftReplacements still has its entry here.
const DataDirectory& DataBase::listing() const {
  if (!listing_) listing_.emplace(dos_.resolve(files_.directory()));
  return *listing_;
}

FileKind DataBase::kindOf(std::string_view fileName) const { return listing().kindOf(fileName); }

std::string DataBase::unusableMessage(const std::string& typedDirectory, const std::string& missingHint,
                                      DataBaseUse use) const {
  const std::string dataFileName = files_.layout().dataFileName;
  const auto refusal = [&](const std::string& fileName) {
    return files_.directory() + fileName + " is " + KindText(kindOf(fileName)) + ", not a file: nothing done";
  };
  // A file given where the directory goes holds no data base: say so, not that its RECORD.IDX is missing.
  std::error_code ec;
  const std::filesystem::file_status dir = std::filesystem::status(dos_.resolve(files_.directory()), ec);
  // When a path ends in a separator but leads to a plain file, the status call fails with ENOTDIR
  // instead of finding a file, so both outcomes are tested.
  if ((std::filesystem::exists(dir) && !std::filesystem::is_directory(dir)) || ec.value() == ENOTDIR)
    return typedDirectory + ": not a directory";
  const FileKind mapKind = kindOf(db::RecordMapName);
  if (mapKind == FileKind::Missing) return files_.mapName() + ": no data base there" + missingHint;
  if (mapKind != FileKind::Regular && use != DataBaseUse::Check) return refusal(db::RecordMapName);
  const DataBaseKind other = kind_ == DataBaseKind::Airport ? DataBaseKind::Aircraft : DataBaseKind::Airport;
  const char* otherData = LayoutOf(other).dataFileName;
  // A missing data file alone is no reason to refuse; the kind is called wrong only when the other
  // kind's file is there instead.
  if (kindOf(dataFileName) == FileKind::Missing && kindOf(otherData) == FileKind::Regular)
    return typedDirectory + " holds an " + KindName(other) + " data base (" + otherData + ", no " + dataFileName +
           "): give the kind " + KindName(other);
  if (use == DataBaseUse::Check) return "";
  // A missing file passes here and in the loop below, because NotAFile is false for Missing; only
  // something else under the name is refused.
  if (NotAFile(kindOf(dataFileName))) return refusal(dataFileName);
  if (use == DataBaseUse::Export) return "";
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string index = std::string(1, letter) + db::IndexSuffix;
    if (NotAFile(kindOf(index))) return refusal(index);
  }
  return "";
}

PositionFile DataBase::readPositions(std::string_view fileName) const {
  PositionFile image;
  const OpenedFile file = listing().open(fileName);
  image.kind = file.kind();
  if (!file.regular()) return image;
  const std::string bytes = file.readAll();
  // The true length is kept beside the whole values: 7 bytes give 3 values, and the odd 7 still
  // shows that the file was cut.
  image.bytes = static_cast<long>(bytes.size());
  image.values = Words(bytes);
  return image;
}

PositionFile DataBase::readMap() const { return readPositions(db::RecordMapName); }

OpenedFile DataBase::openData() const { return listing().open(files_.layout().dataFileName); }

DataBaseImage DataBase::readImage() const {
  DataBaseImage image;
  image.map = readMap();
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    image.letters[static_cast<size_t>(letter - 'A')] = readPositions(std::string(1, letter) + db::IndexSuffix);

  // The data file a window of slots at a time: only each slot's name and
  // whether it is zeros are kept.
  const OpenedFile data = openData();
  DataFileImage& d = image.data;
  d.kind = data.kind();
  d.bytes = static_cast<long>(data.bytes());
  const RecordLayout& layout = files_.layout();
  const FieldSpec& nameField = layout.field(1);
  d.nameWidth = static_cast<size_t>(nameField.width);
  SlotWindow slots(data, static_cast<size_t>(layout.recordLength));
  d.slots = data.regular() ? slots.slots() : 0;
  // No map entry reaches past slot 32767: a longer file's tail is not imaged.
  const long imaged = std::min<long>(d.slots, db::HighestSlot);
  // Slot s goes to entry s - 2, so imaged - 1 entries are needed; for an empty file that would be
  // -1, which as a size_t is far too large to reserve.
  if (imaged >= 2) {
    d.names.reserve(static_cast<size_t>(imaged - 1) * d.nameWidth);
    d.zeros.reserve(static_cast<size_t>(imaged - 1));
  }
  for (long s = 2; s <= imaged; ++s) {
    const std::string_view bytes = slots.slot(s);
    d.names.append(bytes.substr(static_cast<size_t>(nameField.offset), d.nameWidth));
    d.zeros.push_back(bytes.front() == '\0' && bytes.find_first_not_of('\0') == std::string_view::npos);
  }

  for (const std::string& name : listing().names())
    if (IsLeftReplacement(name)) image.leftReplacements.push_back(name);
  return image;
}

std::vector<std::string> DataBase::removeLeftReplacements(const DataBaseImage& image) const {
  std::vector<std::string> kept;
  // One failure does not stop the rest.
  for (const std::string& name : image.leftReplacements)
    if (!listing().remove(name)) kept.push_back(name);
  return kept;
}

std::string ShownFileName(const DataBase& db, const std::string& entryName) {
  return db.files().directory() + entryName;
}

}  // namespace nvk::nvdb
