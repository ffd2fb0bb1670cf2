#include "nvdb/import_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nvk::nvdb {

namespace {
constexpr size_t PieceSize = 64 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string HexByte(unsigned char b) {
  static const char* hex = "0123456789ABCDEF";
  return {hex[b >> 4], hex[b & 15]};
}
}  // namespace

std::string FileErrorText(int e) {
  switch (e) {
    case ENOENT:
      return "no such file";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EISDIR:
      return "is a directory";
    case ENOTDIR:
      return "a part of the path is not a directory";
    case ELOOP:
      return "too many symbolic links";
    case ENAMETOOLONG:
      return "the name is too long";
    default:
      return std::strerror(e);
  }
}

// ---- sources of bytes

class ImportInput::Source {
 public:
  virtual ~Source() = default;
  // Up to count bytes into out: how many (0 at the end); -1 on a failure, errno set.
  virtual long read(char* out, size_t count) = 0;
  // Back to where the first read began; false when the input cannot go back.
  virtual bool rewind() = 0;
};

namespace {

class DescriptorSource final : public ImportInput::Source {
 public:
  explicit DescriptorSource(int fd) : fd_(fd), start_(::lseek(fd, 0, SEEK_CUR)) {}
  ~DescriptorSource() override { ::close(fd_); }
  DescriptorSource(const DescriptorSource&) = delete;
  DescriptorSource& operator=(const DescriptorSource&) = delete;

  long read(char* out, size_t count) override {
    for (;;) {
      const ssize_t got = ::read(fd_, out, count);
      if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
  }
  bool rewind() override { return start_ >= 0 && ::lseek(fd_, start_, SEEK_SET) == start_; }
  // Appends bytes (the spool); false on a failure, errno set.
  bool append(const char* bytes, size_t count) {
    while (count > 0) {
      const ssize_t put = ::write(fd_, bytes, count);
      if (put < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bytes += put;
      count -= static_cast<size_t>(put);
    }
    return true;
  }

 private:
  int fd_;
  off_t start_;
};

class StreamSource final : public ImportInput::Source {
 public:
  explicit StreamSource(std::istream& in) : in_(in), start_(in.tellg()) {}
  long read(char* out, size_t count) override {
    in_.read(out, static_cast<std::streamsize>(count));
    const auto got = static_cast<long>(in_.gcount());
    if (got == 0 && in_.bad()) {
      errno = EIO;
      return -1;
    }
    return got;
  }
  bool rewind() override {
    if (start_ == std::streampos(-1)) return false;
    in_.clear();
    in_.seekg(start_);
    return static_cast<bool>(in_);
  }

 private:
  std::istream& in_;
  std::streampos start_;
};

// An unnamed file in the temporary directory, for the second reading of input that cannot be read twice.
std::unique_ptr<DescriptorSource> MakeSpool() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/nvdb-import-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return nullptr;
  ::unlink(name.data());
  return std::make_unique<DescriptorSource>(fd);
}

}  // namespace

// ---- the second reading: a stream buffer of UTF-8 text

class ImportInput::DecodingBuffer final : public std::streambuf {
 public:
  // countPlace: the input is read only once, so the place of a bad byte is
  // counted as the text goes by, for the message.
  DecodingBuffer(Source& source, TextDecoder& decoder, bool countPlace = false)
      : source_(source), decoder_(decoder), countPlace_(countPlace) {}
  const std::string& error() const { return error_; }

 protected:
  int_type underflow() override {
    while (gptr() == egptr()) {
      if (ended_) return traits_type::eof();
      text_.clear();
      char piece[PieceSize];
      const long got = source_.read(piece, sizeof piece);
      bool good = true;
      if (got < 0) {
        error_ = FileErrorText(errno);
        ended_ = true;
      } else if (got == 0) {
        good = decoder_.finish();
        ended_ = true;
      } else {
        good = decoder_.decode(std::string_view(piece, static_cast<size_t>(got)), text_);
      }
      size_t skip = 0;
      if (first_ && !text_.empty()) {
        first_ = false;
        if (text_.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0) skip = ByteOrderMark.size();
      }
      if (countPlace_) place_.advance(std::string_view(text_).substr(skip));
      if (!good) {
        const std::string bad = "byte " + HexByte(decoder_.badByte()) + " is not valid " + decoder_.name();
        error_ = countPlace_ ? "line " + std::to_string(place_.line) + ", column " + std::to_string(place_.column) +
                                   ": " + bad
                             : "it changed since it was first read: " + bad;
        ended_ = true;
      }
      char* begin = text_.data();
      setg(begin, begin + skip, begin + text_.size());
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  Source& source_;
  TextDecoder& decoder_;
  std::string text_;
  std::string error_;
  bool first_ = true;
  bool ended_ = false;
  bool countPlace_;
  TextPosition place_;
};

// ---- the input

ImportInput::ImportInput(const std::string& name, std::istream& standardInput) {
  if (name == "-") {
    displayName_ = "standard input";
    source_ = std::make_unique<StreamSource>(standardInput);
    return;
  }
  displayName_ = name;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    openError_ = FileErrorText(errno);
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    openError_ = FileErrorText(S_ISDIR(st.st_mode) ? EISDIR : errno);
    ::close(fd);
    return;
  }
  source_ = std::make_unique<DescriptorSource>(fd);
}

ImportInput::~ImportInput() = default;

std::string ImportInput::check(const std::string& encoding) {
  decoder_ = TextDecoder::ForEncoding(encoding);
  if (!decoder_) return "no encoding is named \"" + encoding + "\"";
  // Input that cannot go back to its start is copied aside as it is read.
  DescriptorSource* spool = nullptr;
  if (!source_->rewind()) {
    auto made = MakeSpool();
    if (!made) return "cannot be kept for a second reading: " + FileErrorText(errno) + " (a temporary file)";
    spool = made.get();
    spool_ = std::move(made);
  }
  TextPosition position;
  std::string text;
  bool first = true;
  bool good = true;
  while (good) {
    char piece[PieceSize];
    const long got = source_->read(piece, sizeof piece);
    if (got < 0) return FileErrorText(errno);
    if (got == 0) break;
    if (spool && !spool->append(piece, static_cast<size_t>(got)))
      return "cannot be kept for a second reading: " + FileErrorText(errno) + " (a temporary file)";
    text.clear();
    good = decoder_->decode(std::string_view(piece, static_cast<size_t>(got)), text);
    std::string_view counted = text;
    if (first && !counted.empty()) {
      first = false;
      if (counted.substr(0, ByteOrderMark.size()) == ByteOrderMark) counted.remove_prefix(ByteOrderMark.size());
    }
    position.advance(counted);
  }
  if (good) good = decoder_->finish();
  if (!good)
    return "line " + std::to_string(position.line) + ", column " + std::to_string(position.column) + ": byte " +
           HexByte(decoder_->badByte()) + " is not valid " + decoder_->name();
  Source& again = spool_ ? *spool_ : *source_;
  if (!again.rewind()) return "cannot be read a second time";
  decoder_ = TextDecoder::ForEncoding(encoding);
  buffer_ = std::make_unique<DecodingBuffer>(again, *decoder_);
  text_ = std::make_unique<std::istream>(buffer_.get());
  return "";
}

std::istream& ImportInput::text() { return *text_; }

std::istream* ImportInput::textCheckedOnce(const std::string& encoding) {
  decoder_ = TextDecoder::ForEncoding(encoding);
  if (!decoder_) return nullptr;
  buffer_ = std::make_unique<DecodingBuffer>(*source_, *decoder_, true);
  text_ = std::make_unique<std::istream>(buffer_.get());
  return text_.get();
}

std::string ImportInput::textError() const { return buffer_ ? buffer_->error() : ""; }

}  // namespace nvk::nvdb
