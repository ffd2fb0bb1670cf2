#include "nvdb/record_appender.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "screen/platform/runtime_error.h"
#include "screen/text_utils.h"

namespace nvk::nvdb {

namespace {

constexpr size_t WordLength = 2;

int ErrorNumberOf(int e) {
  switch (e) {
    case ENOENT:
      return err::FileNotFound;
    case ENOTDIR:
      return err::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::DiskFull;
    case EISDIR:
    case EEXIST:
    case ELOOP:
      return err::PathFileAccess;
    default:
      return err::DeviceIoError;
  }
}

[[noreturn]] void Fail(int e, const std::string& path) {
  throw RuntimeError(ErrorNumberOf(e), path + ": " + std::strerror(e));
}

std::string WordBytes(int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

}  // namespace

// One data base file, open for reading and writing, its length kept here.
class RecordAppender::HeldFile {
 public:
  // Opens the file; nothing when it is missing and create is not set (a missing
  // one is then created afresh, never through a link that stands there).
  static std::unique_ptr<HeldFile> Open(const std::string& path, bool create) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT && create)
      fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0) {
      if (errno == ENOENT && !create) return nullptr;
      Fail(errno, path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const int e = errno;
      ::close(fd);
      Fail(e, path);
    }
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      throw RuntimeError(err::PathFileAccess, path + ": not a regular file");
    }
    return std::unique_ptr<HeldFile>(new HeldFile(fd, path, static_cast<uint64_t>(st.st_size)));
  }

  ~HeldFile() {
    if (view_) ::munmap(view_, viewBytes_);
    // The room made ahead goes again: the file ends where its writes end.
    if (onDisk_ > bytes_) (void)::ftruncate(fd_, static_cast<off_t>(bytes_));
    ::close(fd_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  uint64_t bytes() const { return bytes_; }

  // Maps the file as long as it is now, for word writes inside that length.
  void mapForWriting() {
    if (onDisk_ == 0) return;
    void* view = ::mmap(nullptr, onDisk_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (view == MAP_FAILED) return;  // the words are written with pwrite instead
    view_ = static_cast<char*>(view);
    viewBytes_ = onDisk_;
  }
  // From now on the file is lengthened a page ahead of its writes and mapped
  // anew, so an append is a store; the room is allocated (no fault for a full
  // disk later) and taken off again at the end.
  void growAhead() { growAhead_ = true; }

  std::string readAll() const {
    std::string out(bytes_, '\0');
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(done));
      if (got < 0) {
        if (errno == EINTR) continue;
        Fail(errno, path_);
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    out.resize(done);
    return out;
  }

  void write(uint64_t offset, const std::string& bytes) {
    if (growAhead_ && offset + bytes.size() > viewBytes_) makeRoom(offset + bytes.size());
    if (offset + bytes.size() <= viewBytes_) {
      std::memcpy(view_ + offset, bytes.data(), bytes.size());
    } else {
      size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (put < 0) {
          if (errno == EINTR) continue;
          Fail(errno, path_);
        }
        done += static_cast<size_t>(put);
      }
    }
    bytes_ = std::max<uint64_t>(bytes_, offset + bytes.size());
  }
  // A 16-bit position (from 1), as RecordFile::writeInt writes it.
  void writeWord(long position, int16_t value) {
    write(static_cast<uint64_t>(position - 1) * WordLength, WordBytes(value));
  }

  // A letter index's end position as LetterIndexFile::endPosition reads it.
  long endPosition() const {
    const long held = static_cast<long>(bytes_ / WordLength);
    if (held < 1 || rawEnd_ < 1) return 1;
    return std::min<long>(rawEnd_, held);
  }
  void readEnd() {
    rawEnd_ = 0;
    if (bytes_ < WordLength) return;
    unsigned char first[WordLength];
    ssize_t got = 0;
    do got = ::pread(fd_, first, WordLength, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0) Fail(errno, path_);
    if (got == static_cast<ssize_t>(WordLength))
      rawEnd_ = static_cast<int16_t>(static_cast<uint16_t>(first[0] | (first[1] << 8)));
  }
  void setEnd(int16_t end) {
    writeWord(1, end);
    rawEnd_ = end;
  }

 private:
  HeldFile(int fd, std::string path, uint64_t bytes) : fd_(fd), path_(std::move(path)), bytes_(bytes), onDisk_(bytes) {}

  void makeRoom(uint64_t needed) {
    constexpr uint64_t Page = 4096;
    const uint64_t room = (needed + Page - 1) / Page * Page;
    if (const int e = ::posix_fallocate(fd_, 0, static_cast<off_t>(room)); e != 0) Fail(e, path_);
    onDisk_ = std::max(onDisk_, room);
    if (view_) ::munmap(view_, viewBytes_);
    view_ = nullptr;
    viewBytes_ = 0;
    mapForWriting();
  }

  int fd_;
  std::string path_;
  uint64_t bytes_;   // the length its writes give the file
  uint64_t onDisk_;  // its length on disk: more while room is made ahead
  bool growAhead_ = false;
  char* view_ = nullptr;
  size_t viewBytes_ = 0;
  int16_t rawEnd_ = 0;
};

RecordAppender::RecordAppender(const DataBaseFiles& files)
    : files_(files), slots_(static_cast<size_t>(db::LastRecordNumber) + 1, 0) {
  const DosFiles& dos = files.files();
  map_ = HeldFile::Open(dos.resolve(files.mapName()), false);
  if (!map_) throw RuntimeError(err::FileNotFound, dos.resolve(files.mapName()).string());
  // Whole positions only: a cut last byte is no value.
  const std::string bytes = map_->readAll();
  const size_t held = bytes.size() / WordLength;
  for (size_t p = 1; p <= held && p <= static_cast<size_t>(db::LastRecordNumber); ++p) {
    const auto lo = static_cast<uint8_t>(bytes[(p - 1) * WordLength]);
    const auto hi = static_cast<uint8_t>(bytes[(p - 1) * WordLength + 1]);
    const auto value = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    if (p == 1)
      rawCounter_ = value;
    else
      slots_[p] = value;
  }
  map_->mapForWriting();
  data_ = HeldFile::Open(dos.resolve(files.dataName()), false);
  // The letter indexes A to Z are looked at now, so that one that cannot be
  // used stops the import before its first record.
  for (char letter = 'A'; letter <= 'Z'; ++letter) (void)indexFor(letter, false);
}

RecordAppender::~RecordAppender() = default;

bool RecordAppender::inUse(long number) const {
  return IsRecordNumber(number) && slots_[static_cast<size_t>(number)] >= 2;
}

long RecordAppender::nextSlot() const {
  const long counter = rawCounter_ < 1 ? 1 : rawCounter_;
  const auto length = static_cast<uint64_t>(files_.layout().recordLength);
  const long dataSlots = data_ ? static_cast<long>((data_->bytes() + length - 1) / length) : 0;
  return std::max(counter, dataSlots) + 1;
}

RecordAppender::HeldFile* RecordAppender::indexFor(char initial, bool create) {
  const auto key = static_cast<unsigned char>(UpperCaseLetter(initial));
  std::unique_ptr<HeldFile>& held = indexes_[key];
  if (!held && (create || !indexMissing_[key])) {
    held = HeldFile::Open(files_.files().resolve(files_.indexName(initial)), create);
    indexMissing_[key] = !held;
    if (held) {
      held->readEnd();
      held->mapForWriting();
      held->growAhead();
    }
  }
  return held.get();
}

AppendResult RecordAppender::append(int16_t number, const FieldTexts& fields) {
  if (!IsRecordNumber(number)) throw std::invalid_argument("record number outside 2 to 9999");
  const std::string& name = fields[1];
  if (name.empty() || !InitialCanNameFile(name[0])) return {AppendRefusal::NameCannotNameIndex, 0};
  if (const HeldFile* existing = indexFor(name[0], false);
      existing && existing->endPosition() >= db::HighestIndexPosition)
    return {AppendRefusal::DataBaseFull, 0};
  const long slot = nextSlot();
  if (slot > db::HighestSlot) return {AppendRefusal::DataBaseFull, 0};
  const auto newSlot = static_cast<int16_t>(slot);

  map_->writeWord(1, newSlot);
  rawCounter_ = newSlot;
  map_->writeWord(number, newSlot);
  slots_[static_cast<size_t>(number)] = newSlot;

  if (!data_) data_ = HeldFile::Open(files_.files().resolve(files_.dataName()), true);
  const auto length = static_cast<uint64_t>(files_.layout().recordLength);
  if (slot > 1 && data_->bytes() < length) data_->write(0, std::string(length, ' '));
  data_->write(static_cast<uint64_t>(slot - 1) * length, DataFile::SlotBytes(files_.layout(), fields));

  HeldFile& index = *indexFor(name[0], true);
  const long next = index.endPosition() + 1;
  index.setEnd(static_cast<int16_t>(next));
  index.writeWord(next, number);
  return {AppendRefusal::None, newSlot};
}

}  // namespace nvk::nvdb
