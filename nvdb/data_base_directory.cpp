/*
 * Finds files by name on a host where case may matter, tells what they are and reads them at given
 * offsets. DataDirectory lists its directory once, in the constructor; open looks a name up there
 * and hands back an OpenedFile, which owns the descriptor. SlotWindow only borrows such a file, so
 * the file must outlive it. An absent entry is told as a kind, while other failures to open or
 * read throw RuntimeError.
 */
#include "nvdb/data_base_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace {

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  return FileKind::Special;
}

[[noreturn]] void ThrowFileError(int e, const std::string& path) {
  const int code = e == EACCES || e == EPERM ? err::PermissionDenied : err::DeviceIoError;
  throw RuntimeError(code, path);
}

}  // namespace

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

const char* KindText(FileKind kind) {
  switch (kind) {
    case FileKind::Directory: return "a directory";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::Special: return "a socket or device";
    case FileKind::Missing:
    case FileKind::Regular: break;
  }
  return "";
}

// ---- OpenedFile

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : fd_(other.fd_), kind_(other.kind_), bytes_(other.bytes_), path_(std::move(other.path_)) {
  // Without this both objects would close the same descriptor.
  other.fd_ = -1;
}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
  // Assigning an object to itself would otherwise close its own descriptor and then forget it.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    kind_ = other.kind_;
    bytes_ = other.bytes_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

OpenedFile::~OpenedFile() {
  if (fd_ >= 0) ::close(fd_);
}

// pread may return less than asked, so the loop goes on until count bytes are in or the file ends.
// From a 10-byte file, read(8, 4, out) puts 2 bytes and 2 zeros in out and returns 2. With nothing
// open, out becomes all zeros.
size_t OpenedFile::read(uint64_t offset, size_t count, char* out) const {
  size_t done = 0;
  while (fd_ >= 0 && done < count) {
    const ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError(errno, path_);
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  for (size_t i = done; i < count; ++i) out[i] = '\0';
  return done;
}

std::string OpenedFile::readAll() const {
  // The length is the one from the open: bytes added since are left out, and a file that has
  // shrunk gives a shorter string, not one padded with zeros.
  std::string bytes(static_cast<size_t>(bytes_), '\0');
  bytes.resize(read(0, bytes.size(), bytes.data()));
  return bytes;
}

// ---- DataDirectory

DataDirectory::DataDirectory(std::filesystem::path hostDirectory) : path_(std::move(hostDirectory)) {
  if (path_.empty()) path_ = ".";
  DIR* dir = ::opendir(path_.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name != "." && name != "..") entries_.push_back({std::string(name), e->d_type});
  }
  ::closedir(dir);
}

// The exact spelling is sought through the whole list first: with record.idx listed before
// RECORD.IDX, asking for RECORD.IDX still gives the second.
const DataDirectory::Entry* DataDirectory::entry(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  for (const Entry& e : entries_)
    if (SameNoCase(e.name, name)) return &e;
  return nullptr;
}

std::string DataDirectory::find(std::string_view name) const {
  const Entry* e = entry(name);
  return e ? e->name : std::string();
}

std::vector<std::string> DataDirectory::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

FileKind DataDirectory::kindOf(std::string_view name) const {
  const Entry* e = entry(name);
  if (e == nullptr) return FileKind::Missing;
  switch (e->type) {
    case DT_REG: return FileKind::Regular;
    case DT_DIR: return FileKind::Directory;
    case DT_FIFO: return FileKind::Fifo;
    case DT_SOCK:
    case DT_CHR:
    case DT_BLK: return FileKind::Special;
    default: break;  // a link, or a file system that does not say: what it leads to counts
  }
  struct stat st{};
  // stat follows links, so a link that leads nowhere counts as Missing although it is listed.
  if (::stat((path_ / e->name).c_str(), &st) != 0) return FileKind::Missing;
  return KindOfMode(st.st_mode);
}

OpenedFile DataDirectory::open(std::string_view name) const {
  OpenedFile file;
  file.kind_ = kindOf(name);
  if (file.kind_ != FileKind::Regular) return file;
  file.path_ = (path_ / find(name)).string();
  // O_NONBLOCK: should a FIFO have taken the file's place since the listing,
  // the open does not wait for a writer; fstat then tells what was opened.
  file.fd_ = ::open(file.path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd_ < 0) {
    if (errno == ENOENT) {
      file.kind_ = FileKind::Missing;
      return file;
    }
    ThrowFileError(errno, file.path_);
  }
  struct stat st{};
  if (::fstat(file.fd_, &st) != 0) ThrowFileError(errno, file.path_);
  file.kind_ = KindOfMode(st.st_mode);
  if (!file.regular()) {
    ::close(file.fd_);
    // Reset so that the destructor does not close the number a second time, when it may belong to
    // another file.
    file.fd_ = -1;
    return file;
  }
  file.bytes_ = static_cast<uint64_t>(st.st_size);
  return file;
}

// Takes the name as names() spells it; unlike open, it does not look for another case.
bool DataDirectory::remove(const std::string& entryName) const {
  return ::unlink((path_ / entryName).c_str()) == 0;
}

// ---- SlotWindow

SlotWindow::SlotWindow(const OpenedFile& file, size_t slotLength, long windowSlots)
    : file_(&file), slotLength_(slotLength), windowSlots_(windowSlots) {}

long SlotWindow::slots() const {
  // Rounds up: 250 bytes in slots of 100 give (250 + 99) / 100 = 3, and an empty file gives 0.
  return static_cast<long>((file_->bytes() + slotLength_ - 1) / slotLength_);
}

std::string_view SlotWindow::slot(long slot) {
  if (first_ == 0 || slot < first_ || slot >= first_ + held_) {
    const long held = held_;
    // The first read, and reading on from the window (slot after slot), take
    // a whole window; a jump elsewhere takes a few slots, so that slots read
    // out of order never cost a window each.
    const bool onward = first_ == 0 || (slot >= first_ + held && slot < first_ + held + windowSlots_);
    // With slots 1 to 1024 loaded, slot 1025 brings in 1025 to 2048, but slot 2049, or one before
    // the window, counts as a jump and brings in 8.
    const long count = onward ? windowSlots_ : 8;
    window_.resize(static_cast<size_t>(count) * slotLength_);
    file_->read(static_cast<uint64_t>(slot - 1) * slotLength_, window_.size(), window_.data());
    first_ = slot;
    // Counts the slots asked for, even past the file's end, where read has left zeros.
    held_ = count;
  }
  return std::string_view(window_).substr(static_cast<size_t>(slot - first_) * slotLength_, slotLength_);
}

}  // namespace nvk::nvdb
