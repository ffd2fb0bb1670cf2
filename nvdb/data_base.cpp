#include "nvdb/data_base.h"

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

long FileBytes(const DosFiles& dos, const std::string& name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(dos.resolve(name), ec);
  return ec ? 0 : static_cast<long>(size);
}

// Each file is read in one piece where the store can: the whole map, and an
// index's entries 2 to E. Only the positions an index holds past E (a delete
// lowers E and leaves the file's length) are read one by one.
PositionFile ImageOf(const std::optional<RecordMapFile>& map, long bytes) {
  PositionFile image;
  if (!map) return image;
  image.exists = true;
  image.bytes = bytes;
  image.values = map->values();
  return image;
}

PositionFile ImageOf(const std::optional<LetterIndexFile>& index, long bytes) {
  PositionFile image;
  if (!index) return image;
  image.exists = true;
  image.bytes = bytes;
  const long held = index->positions();
  if (held < 1) return image;
  image.values.reserve(static_cast<size_t>(held));
  image.values.push_back(index->rawEnd());
  const std::vector<int16_t> entries = index->entries();  // positions 2 to endPosition()
  image.values.insert(image.values.end(), entries.begin(), entries.end());
  for (long p = static_cast<long>(image.values.size()) + 1; p <= held; ++p) image.values.push_back(index->rawAt(p));
  return image;
}

}  // namespace

DataBase::DataBase(DataBaseKind kind, const std::string& directory)
    : kind_(kind), files_(dos_, LayoutOf(kind), DirectoryPrefix(directory)) {
  // DOS paths such as C:\NVK\AIRPORT\ work as they do in the programs.
  dos_.mapDrivesFromEnvironment();
}

void DataBase::makeDirectory() const {
  std::error_code ec;
  std::filesystem::create_directories(dos_.resolve(files_.directory()), ec);
}

bool DataBase::directoryExists() const {
  std::error_code ec;
  return std::filesystem::is_directory(dos_.resolve(files_.directory()), ec);
}

bool DataBase::anyDataBaseFile() const {
  if (files_.mapExists() || files_.dataExists()) return true;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (dos_.exists(files_.indexName(letter))) return true;
  return false;
}

void DataBase::createEmpty(bool withInstallRecord) const {
  files_.deleteDataBaseFiles();
  files_.createEmpty();
  if (withInstallRecord) files_.append(db::FirstRecordNumber, AircraftInstallRecord);
}

std::string DataBase::unusableMessage(const std::string& typedDirectory, const std::string& missingHint) const {
  // A file given where the directory goes holds no data base: say so, not that its RECORD.IDX is missing.
  std::error_code ec;
  const std::filesystem::file_status dir = std::filesystem::status(dos_.resolve(files_.directory()), ec);
  if ((std::filesystem::exists(dir) && !std::filesystem::is_directory(dir)) || ec.value() == ENOTDIR)
    return typedDirectory + ": not a directory";
  if (!files_.mapExists()) return files_.mapName() + ": no data base there" + missingHint;
  const DataBaseKind other = kind_ == DataBaseKind::Airport ? DataBaseKind::Aircraft : DataBaseKind::Airport;
  const char* otherData = LayoutOf(other).dataFileName;
  if (files_.dataExists() || !dos_.exists(files_.directory() + otherData)) return "";
  return typedDirectory + " holds an " + KindName(other) + " data base (" + otherData + ", no " +
         files_.layout().dataFileName + "): give the kind " + KindName(other);
}

DataBaseImage DataBase::readImage() const {
  DataBaseImage image;
  image.map = ImageOf(files_.openExistingMap(), FileBytes(dos_, files_.mapName()));
  if (const std::optional<DataFile> data = files_.openExistingData()) {
    image.dataExists = true;
    image.dataSlots = data->slots();
  }
  image.dataBytes = image.dataExists ? FileBytes(dos_, files_.dataName()) : 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = files_.indexName(letter);
    image.letters[static_cast<size_t>(letter - 'A')] = ImageOf(files_.openExistingIndex(name), FileBytes(dos_, name));
  }
  return image;
}

}  // namespace nvk::nvdb
