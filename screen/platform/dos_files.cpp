#include "screen/platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "screen/platform/runtime_error.h"

namespace fs = std::filesystem;

namespace nvk {

namespace {

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// An errno of a failed open, read or write as a run-time error number.
int ErrorOfErrno(int e, bool creating) {
  switch (e) {
    case ENOENT: return creating ? err::PathNotFound : err::FileNotFound;
    case ENOTDIR: return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiskFull;
    // A directory where a file is to be written: the user can move it away,
    // so it is a disk error, not the end of the program.
    case EISDIR: return creating ? err::PermissionDenied : err::PathFileAccess;
    case ENAMETOOLONG: return err::BadFileName;
    case EIO:
    case ENXIO:
    case ENODEV: return err::DiskNotReady;
    default: return err::DeviceIoError;
  }
}

// Opens a file that must be a regular one. O_NONBLOCK keeps a FIFO or a
// device standing under the name from holding the open for good; the
// descriptor is kept only for a regular file, whose reads and writes
// O_NONBLOCK does not change. Returns -1 with errno set; ENODEV when the name
// is no regular file.
int OpenRegular(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = ENODEV;
    return -1;
  }
  return fd;
}

std::vector<std::string> SplitDos(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char ch : path) {
    if (ch == '\\' || ch == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

bool DosPatternMatches(const std::string& pattern, const std::string& name) {
  // Iterative wildcard match with backtracking on the last '*'.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  auto same = [](char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

DosFiles::DosFiles(fs::path base) : base_(std::move(base)) {}

void DosFiles::mapDrive(char letter, const fs::path& hostDir) {
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = hostDir;
}

void DosFiles::mapDrivesFromEnvironment() {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("NVKIT_DRIVE_") + letter;
    if (const char* value = std::getenv(name.c_str()); value && *value) mapDrive(letter, value);
  }
}

fs::path DosFiles::resolve(const std::string& dosName) const {
  std::string rest = dosName;
  fs::path start;
  bool haveStart = false;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    auto it = drives_.find(letter);
    if (it == drives_.end())
      throw RuntimeError(err::PathNotFound, "drive " + std::string(1, letter) + ": is not mapped (set NVKIT_DRIVE_" +
                                                std::string(1, letter) + ")");
    start = it->second;
    haveStart = true;
    rest = rest.substr(2);
  }
  std::vector<std::string> parts = SplitDos(rest);
  size_t first = 0;
  if (!parts.empty() && parts[0].empty() && parts.size() > 1) {
    // A leading separator: the root of the drive, or of the host.
    if (!haveStart) start = "/";
    haveStart = true;
    first = 1;
  }
  if (!haveStart) start = base_.empty() ? fs::path() : base_;

  // ".." takes back the last component this name added. At a root (a
  // drive's or the host's) it stays there, as C:\.. is C:\ on DOS; a
  // relative name may climb above the directory it starts from.
  const bool atRoot = haveStart;
  size_t added = 0;
  fs::path out = start;
  for (size_t i = first; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (added > 0) {
        out = out.parent_path();
        --added;
      } else if (!atRoot) {
        out /= part;
      }
      continue;
    }
    ++added;
    fs::path dir = out.empty() ? fs::path(".") : out;
    std::error_code ec;
    if (!fs::exists(dir / part, ec)) {
      for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (EqualNoCase(candidate, part)) {
          out /= candidate;
          goto next;
        }
      }
    }
    out /= part;
  next:;
  }
  if (out.empty()) out = base_.empty() ? fs::path(".") : base_;
  return out;
}

bool DosFiles::isDirectory(const std::string& dosName) const {
  try {
    std::error_code ec;
    return fs::is_directory(resolve(dosName), ec);
  } catch (const RuntimeError&) {
    return false;
  }
}

bool DosFiles::blocksAFile(const std::string& dosName) const {
  try {
    std::error_code ec;
    const fs::file_status st = fs::status(resolve(dosName), ec);
    return fs::is_directory(st) || fs::is_fifo(st) || fs::is_socket(st);
  } catch (const RuntimeError&) {
    return false;
  }
}

bool DosFiles::exists(const std::string& dosName) const {
  try {
    const fs::path path = resolve(dosName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    const int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  } catch (const RuntimeError&) {
    return false;
  }
}

std::string DosFiles::readAll(const std::string& dosName, size_t limit) const {
  const fs::path path = resolve(dosName);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw RuntimeError(ErrorOfErrno(errno, false), path.string());
  std::string out;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      const int e = errno;
      ::close(fd);
      throw RuntimeError(ErrorOfErrno(e, false), path.string());
    }
    if (got == 0) break;
    out.append(buffer, static_cast<size_t>(got));
    if (out.size() >= limit) {
      out.resize(limit);
      break;
    }
  }
  ::close(fd);
  return out;
}

int DosFiles::deleteMatching(const std::string& dosPattern) const {
  std::string dirPart, pattern = dosPattern;
  if (const size_t cut = dosPattern.find_last_of("\\/:"); cut != std::string::npos) {
    dirPart = dosPattern.substr(0, cut + 1);
    pattern = dosPattern.substr(cut + 1);
  }
  const fs::path dir = dirPart.empty() ? (base_.empty() ? fs::path(".") : base_) : resolve(dirPart);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw RuntimeError(err::PathNotFound, dir.string());
  int deleted = 0;
  // Only this one directory: its regular files (a symbolic link is removed
  // itself, never its target), no recursion, the pattern matched here in code.
  std::vector<fs::path> doomed;
  fs::directory_iterator it(dir, ec);
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    if (!ec && (fs::is_regular_file(st) || fs::is_symlink(st)) &&
        DosPatternMatches(pattern, it->path().filename().string()))
      doomed.push_back(it->path());
  }
  if (ec) throw RuntimeError(ErrorOfErrno(ec.value(), false), dir.string());
  for (const fs::path& p : doomed) {
    if (::unlink(p.c_str()) != 0) throw RuntimeError(ErrorOfErrno(errno, false), p.string());
    ++deleted;
  }
  return deleted;
}

void DosFiles::rename(const std::string& fromDosName, const std::string& toDosName) const {
  const fs::path from = resolve(fromDosName);
  const fs::path to = resolve(toDosName);
  if (::rename(from.c_str(), to.c_str()) != 0) throw RuntimeError(ErrorOfErrno(errno, true), to.string());
}

std::optional<fs::path> DosFiles::findProgram(const std::string& dosName) const {
  auto runnable = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
  };
  try {
    if (fs::path p = resolve(dosName); runnable(p)) return p;
    if (dosName.size() > 4 && EqualNoCase(dosName.substr(dosName.size() - 4), ".EXE")) {
      if (fs::path p = resolve(dosName.substr(0, dosName.size() - 4)); runnable(p)) return p;
    }
  } catch (const RuntimeError&) {
  }
  return std::nullopt;
}

RecordFile::RecordFile(const DosFiles& files, const std::string& dosName, size_t recordLength)
    : length_(recordLength) {
  const fs::path path = files.resolve(dosName);
  // O_NONBLOCK: a FIFO under the name never holds the open; it is refused
  // just below. On a regular file, and on a device such as /dev/full, it
  // changes nothing.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) throw RuntimeError(ErrorOfErrno(errno, true), path.string());
  // A FIFO where a data base file is to be written is a disk error, as a
  // directory there is: the user can move it away. (A device is written to.)
  struct stat st{};
  if (::fstat(fd_, &st) != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw RuntimeError(err::PermissionDenied, path.string() + ": not a regular file");
  }
}

RecordFile RecordFile::createNew(const DosFiles& files, const std::string& dosName, size_t recordLength) {
  const fs::path path = files.resolve(dosName);
  RecordFile file;
  file.length_ = recordLength;
  file.fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (file.fd_ < 0 && errno == EEXIST) throw RuntimeError(err::PathFileAccess, path.string() + ": already there");
  if (file.fd_ < 0) throw RuntimeError(ErrorOfErrno(errno, true), path.string());
  return file;
}

std::optional<RecordFile> RecordFile::openOrCreate(const DosFiles& files, const std::string& dosName,
                                                  size_t recordLength) {
  const fs::path path = files.resolve(dosName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EISDIR) return std::nullopt;
    throw RuntimeError(ErrorOfErrno(errno, true), path.string());
  }
  // A FIFO or a device reads as a missing file too, as a directory does.
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  RecordFile file;
  file.fd_ = fd;
  file.length_ = recordLength;
  return file;
}

std::optional<RecordFile> RecordFile::openExisting(const DosFiles& files, const std::string& dosName,
                                                  size_t recordLength, bool writable) {
  fs::path path;
  try {
    path = files.resolve(dosName);
  } catch (const RuntimeError&) {
    return std::nullopt;  // an unmapped drive holds no file
  }
  const int fd = OpenRegular(path, writable ? O_RDWR : O_RDONLY);
  if (fd < 0) {
    // No such file; a directory, FIFO or device in its place is none either.
    if (errno == ENOENT || errno == ENOTDIR || errno == EISDIR || errno == ENODEV || errno == ENXIO)
      return std::nullopt;
    throw RuntimeError(ErrorOfErrno(errno, false), path.string());
  }
  RecordFile file;
  file.fd_ = fd;
  file.length_ = recordLength;
  return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), length_(other.length_), view_(std::move(other.view_)) {
  other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    length_ = other.length_;
    view_ = std::move(other.view_);
    other.fd_ = -1;
  }
  return *this;
}

RecordFile::~RecordFile() { close(); }

std::string RecordFile::read(long position) const {
  size_t got = 0;
  return read(position, got);
}

std::string RecordFile::read(long position, size_t& got) const {
  std::string out;
  got = read(position, out);
  return out;
}

size_t RecordFile::read(long position, std::string& out) const {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  if (position < 1) throw RuntimeError(63, "bad record number");
  out.assign(length_, '\0');
  return readInto(static_cast<uint64_t>(position - 1) * length_, out.data(), length_);
}

size_t RecordFile::readInto(uint64_t offset, char* out, size_t count) const {
  size_t done = view_.copy(offset, out, count);
  while (done < count) {
    const ssize_t part = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (part < 0) throw RuntimeError(ErrorOfErrno(errno, false));
    if (part == 0) break;  // past the end: the rest stays zero
    done += static_cast<size_t>(part);
  }
  return done;
}

void RecordFile::write(long position, const std::string& bytes) {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  if (position < 1) throw RuntimeError(63, "bad record number");
  std::string record = bytes;
  record.resize(length_, '\0');
  writeBytes(static_cast<uint64_t>(position - 1) * length_, record);
}

uint64_t RecordFile::byteSize() const {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  struct stat st{};
  if (::fstat(fd_, &st) != 0) throw RuntimeError(ErrorOfErrno(errno, false));
  return static_cast<uint64_t>(st.st_size);
}

std::string RecordFile::readBytes(uint64_t offset, size_t count) const {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  std::string out(count, '\0');
  readInto(offset, out.data(), count);
  return out;
}

void RecordFile::writeBytes(uint64_t offset, const std::string& bytes) {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0) throw RuntimeError(ErrorOfErrno(errno, true));
    done += static_cast<size_t>(put);
  }
}

void RecordFile::truncate() {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  view_.unmap();  // the mapped pages are no longer the file's
  if (::ftruncate(fd_, 0) != 0) throw RuntimeError(ErrorOfErrno(errno, true));
}

int16_t RecordFile::readInt(long position) const {
  const std::string bytes = read(position);
  const auto lo = static_cast<uint8_t>(bytes[0]);
  const auto hi = bytes.size() > 1 ? static_cast<uint8_t>(bytes[1]) : uint8_t{0};
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void RecordFile::writeInt(long position, int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  std::string bytes(length_, '\0');
  bytes[0] = static_cast<char>(v & 0xFF);
  if (length_ > 1) bytes[1] = static_cast<char>(v >> 8);
  write(position, bytes);
}

void RecordFile::mapForReading() {
  if (fd_ < 0) throw RuntimeError(err::BadFileNameOrNumber);
  view_.unmap();
  view_ = ReadOnlyMapping(fd_);
}

void RecordFile::close() {
  view_.unmap();
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace nvk
