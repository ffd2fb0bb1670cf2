#include "nvdb/import_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nvk::nvdb {

namespace {
constexpr size_t PieceSize = 64 * 1024;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The length of the byte order mark the text begins with: 3, or 0 for none.
size_t MarkLengthAt(std::string_view text) { return text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0; }

// A byte that is not text in the decoder's encoding: "byte FC is not valid
// UTF-8", after where it stands ("line 2, column 5: ") when that is known.
std::string BadByteText(unsigned char byte, const TextDecoder& decoder) {
  static const char* hex = "0123456789ABCDEF";
  return std::string("byte ") + hex[byte >> 4] + hex[byte & 15] + " is not valid " + decoder.name();
}

std::string PlaceText(const TextPosition& place) {
  return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column) + ": ";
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
  // named in the message as the first reading would name it. UTF-8, which is
  // only checked, is read straight into the reader's buffer and checked
  // there; the place of a bad byte is then counted only when there is one,
  // from the input's start again (so only where the input can go back to it).
  // fromStart: the source begins where the input does, so a byte order mark may begin it.
  DecodingBuffer(Source& source, TextDecoder& decoder, bool countPlace = false, bool fromStart = true)
      : source_(source),
        decoder_(decoder),
        first_(fromStart),
        countPlace_(countPlace),
        inPlace_(decoder.checksOnly() && (!countPlace || source.rewind())) {}
  const std::string& error() const { return error_; }
  size_t markLength() const { return skipped_; }

 protected:
  int_type underflow() override {
    while (gptr() == egptr()) {
      if (ended_) return traits_type::eof();
      if (inPlace_) {
        text_.resize(PieceSize);
        const size_t got = readInPlace(text_.data(), text_.size());
        setg(text_.data(), text_.data(), text_.data() + got);
        continue;
      }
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
        skip = MarkLengthAt(text_);
        skipped_ = skip;
      }
      if (countPlace_) place_.advance(std::string_view(text_).substr(skip));
      if (!good) fail(decoder_.badByte(), place_);
      char* begin = text_.data();
      setg(begin, begin + skip, begin + text_.size());
    }
    return traits_type::to_int_type(*gptr());
  }

  // A reader asking for a piece at a time is given it without a copy; the
  // last few bytes of its room, where a sequence cut short would not fit,
  // through the buffer's own piece.
  std::streamsize xsgetn(char* out, std::streamsize count) override {
    constexpr std::streamsize LeastRoom = 64;
    if (!inPlace_ || gptr() != egptr() || count < static_cast<std::streamsize>(PieceSize))
      return std::streambuf::xsgetn(out, count);
    std::streamsize done = 0;
    while (count - done >= LeastRoom) {
      const size_t got = readInPlace(out + done, static_cast<size_t>(count - done));
      if (got == 0) return done;
      done += static_cast<std::streamsize>(got);
    }
    return done + std::streambuf::xsgetn(out + done, count - done);
  }

 private:
  // Reads into out and checks it there: the text read, up to room bytes
  // (room is more than a sequence is long, so that one the last read cut
  // short fits with more after it); 0 at its end. A sequence the read cuts
  // short is kept for the next one.
  size_t readInPlace(char* out, size_t room) {
    while (!ended_) {
      const size_t held = held_.size();
      std::memcpy(out, held_.data(), held);
      held_.clear();
      const long got = source_.read(out + held, room - held);
      if (got < 0) {
        error_ = FileErrorText(errno);
        ended_ = true;
        return 0;
      }
      if (got == 0) {
        ended_ = true;
        if (held > 0) fail(static_cast<unsigned char>(out[0]), placeAtTextEnd());
        return 0;
      }
      const size_t total = held + static_cast<size_t>(got);
      const Utf8Run run = ScanUtf8(std::string_view(out, total));
      if (run.end == Utf8Run::End::Cut) held_.assign(out + run.valid, total - run.valid);
      size_t skip = 0;
      if (first_ && run.valid > 0) {
        first_ = false;
        skip = MarkLengthAt(std::string_view(out, run.valid));
        skipped_ = skip;
      }
      textEnd_ += run.valid;
      if (run.end == Utf8Run::End::Bad) {
        ended_ = true;
        fail(static_cast<unsigned char>(out[run.valid]), placeAtTextEnd());
      }
      if (run.valid > skip) {
        if (skip > 0) std::memmove(out, out + skip, run.valid - skip);
        return run.valid - skip;
      }
    }
    return 0;
  }

  // Where the text read so far ends, counted over it from the start of the input.
  TextPosition placeAtTextEnd() {
    TextPosition place;
    if (!countPlace_ || !source_.rewind()) return place;
    uint64_t done = 0;
    char piece[PieceSize];
    while (done < textEnd_) {
      const long got = source_.read(piece, static_cast<size_t>(std::min<uint64_t>(PieceSize, textEnd_ - done)));
      if (got <= 0) break;
      const auto size = static_cast<size_t>(got);
      const size_t from = done < skipped_ ? std::min<size_t>(skipped_ - static_cast<size_t>(done), size) : 0;
      place.advance(std::string_view(piece + from, size - from));
      done += size;
    }
    return place;
  }

  void fail(unsigned char byte, const TextPosition& place) {
    error_ = (countPlace_ ? PlaceText(place) : "it changed since it was first read: ") + BadByteText(byte, decoder_);
    ended_ = true;
  }

  Source& source_;
  TextDecoder& decoder_;
  std::string text_;
  std::string error_;
  bool first_;
  bool ended_ = false;
  bool countPlace_;
  bool inPlace_;
  TextPosition place_;
  // Read in place only:
  std::string held_;      // a sequence the last read cut short
  uint64_t textEnd_ = 0;  // the input's bytes read as text so far, a byte order mark too
  size_t skipped_ = 0;    // the byte order mark's length, when the input begins with one (either way of reading)
};

// ---- the input

ImportInput::ImportInput(const std::string& name, std::istream& standardInput, uint64_t offset) {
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
  if (offset > 0) {
    fromStart_ = false;
    if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
      openError_ = FileErrorText(errno);
      ::close(fd);
      return;
    }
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
      counted.remove_prefix(MarkLengthAt(counted));
    }
    position.advance(counted);
  }
  if (good) good = decoder_->finish();
  if (!good) return PlaceText(position) + BadByteText(decoder_->badByte(), *decoder_);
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
  buffer_ = std::make_unique<DecodingBuffer>(*source_, *decoder_, true, fromStart_);
  text_ = std::make_unique<std::istream>(buffer_.get());
  return text_.get();
}

size_t ImportInput::markLength() const { return buffer_ ? buffer_->markLength() : 0; }

std::string ImportInput::textError() const { return buffer_ ? buffer_->error() : ""; }

}  // namespace nvk::nvdb
