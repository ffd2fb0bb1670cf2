#include "nvdb/data_base.h"

#include <filesystem>

#include "aircraft/aircraft_record.h"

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

template <class File>
PositionFile ImageOf(const std::optional<File>& file, long bytes) {
  PositionFile image;
  if (!file) return image;
  image.exists = true;
  image.bytes = bytes;
  const long held = file->positions();
  image.values.reserve(static_cast<size_t>(held));
  for (long p = 1; p <= held; ++p) image.values.push_back(file->rawAt(p));
  return image;
}

}  // namespace

DataBase::DataBase(DataBaseKind kind, const std::string& directory)
    : files_(dos_, LayoutOf(kind), DirectoryPrefix(directory)) {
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
