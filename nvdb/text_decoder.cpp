#include "nvdb/text_decoder.h"

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <bit>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "nvdb/data_base_directory.h"
#include "nvdb/text_convert.h"

namespace nvk::nvdb {

namespace {

// How long the UTF-8 sequence that begins with this byte is (0: no lead byte).
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the bytes can begin a valid sequence that more bytes finish.
bool StillPossible(std::string_view start) {
  for (size_t k = 1; k < start.size(); ++k)
    if ((static_cast<unsigned char>(start[k]) & 0xC0) != 0x80) return false;
  return true;
}

// Where the run of ASCII bytes from at ends: sixteen bytes at a time where
// the processor has SSE2, then eight.
size_t AsciiRunEnd(std::string_view bytes, size_t at) {
#if defined(__SSE2__)
  while (at + 16 <= bytes.size()) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(v)); high != 0) return at + std::countr_zero(high);
    at += 16;
  }
#endif
  constexpr uint64_t HighBits = 0x8080808080808080ull;
  while (at + 8 <= bytes.size()) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    if ((word & HighBits) != 0) break;
    at += 8;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

class Utf8Check final : public TextDecoder {
 public:
  const std::string& name() const override { return name_; }
  bool checksOnly() const override { return true; }

  bool decode(std::string_view bytes, std::string& out) override {
    if (spent_) return false;
    std::string joined;
    bytes = afterHeld(bytes, joined);
    const Utf8Run run = ScanUtf8(bytes);
    out.append(bytes, 0, run.valid);
    if (run.end == Utf8Run::End::Bad) return fail(static_cast<unsigned char>(bytes[run.valid]));
    if (run.end == Utf8Run::End::Cut) held_.assign(bytes, run.valid);  // finished by the next piece
    return true;
  }

  std::string name_ = "UTF-8";
};

class IconvDecoder final : public TextDecoder {
 public:
  IconvDecoder(iconv_t cd, std::string name) : cd_(cd), name_(std::move(name)) {}
  ~IconvDecoder() override { iconv_close(cd_); }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  const std::string& name() const override { return name_; }

  bool decode(std::string_view bytes, std::string& out) override {
    if (spent_) return false;
    std::string joined;
    bytes = afterHeld(bytes, joined);
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; it does not write there
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
      char buffer[16384];
      char* to = buffer;
      size_t toLeft = sizeof buffer;
      const size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
      const int e = errno;
      out.append(buffer, static_cast<size_t>(to - buffer));
      if (done != static_cast<size_t>(-1)) continue;
      if (e == E2BIG) continue;
      if (e == EINVAL) {  // a sequence cut at the end of the piece
        held_.assign(in, inLeft);
        break;
      }
      return fail(static_cast<unsigned char>(*in));
    }
    return true;
  }

 private:
  iconv_t cd_;
  std::string name_;
};

bool NamesUtf8(const std::string& name) {
  return name.empty() || SameNoCase(name, "utf-8") || SameNoCase(name, "utf8");
}

}  // namespace

Utf8Run ScanUtf8(std::string_view bytes) {
  size_t i = 0;
  while (true) {
    // Plain ASCII goes in runs; the rest one sequence at a time.
    i = AsciiRunEnd(bytes, i);
    if (i == bytes.size()) return {i, Utf8Run::End::Whole};
    const size_t length = SequenceLength(static_cast<unsigned char>(bytes[i]));
    if (length != 0 && i + length > bytes.size() && StillPossible(bytes.substr(i))) return {i, Utf8Run::End::Cut};
    size_t next = i;
    if (!DecodeUtf8(bytes, next)) return {i, Utf8Run::End::Bad};
    i = next;
  }
}

std::string_view TextDecoder::afterHeld(std::string_view bytes, std::string& joined) {
  if (held_.empty()) return bytes;
  joined = held_ + std::string(bytes);
  held_.clear();
  return joined;
}

bool TextDecoder::fail(unsigned char byte) {
  badByte_ = byte;
  spent_ = true;
  return false;
}

bool TextDecoder::finish() {
  if (spent_) return false;
  if (held_.empty()) return true;
  return fail(static_cast<unsigned char>(held_[0]));
}

std::unique_ptr<TextDecoder> TextDecoder::ForEncoding(const std::string& name) {
  if (NamesUtf8(name)) return std::make_unique<Utf8Check>();
  const iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::make_unique<IconvDecoder>(cd, name);
}

void TextPosition::advance(std::string_view utf8) {
  // The line breaks are counted (a CR LF once), and the column is taken from
  // the text after the last one: the input is read whole before an import,
  // so this runs over every byte of it.
  const size_t size = utf8.size();
  if (size == 0) return;
  const char* text = utf8.data();
  long breaks = 0;
  if (std::memchr(text, '\r', size) == nullptr) {
    // LF line ends only, as most files have: memchr goes from one to the next.
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '\n', size - (at - text))));
         ++at)
      ++breaks;
    if (afterCr && text[0] == '\n') --breaks;
  } else {
    for (size_t i = 0; i < size; ++i) breaks += (text[i] == '\n') | (text[i] == '\r');
    if (afterCr && text[0] == '\n') --breaks;
    for (size_t i = 0; i + 1 < size; ++i) breaks -= (text[i] == '\r') & (text[i + 1] == '\n');
  }
  size_t from = size;
  while (from > 0 && text[from - 1] != '\n' && text[from - 1] != '\r') --from;
  if (from > 0) {
    line += breaks;
    column = 1;
  }
  afterCr = from == size && text[size - 1] == '\r';
  for (size_t i = from; i < size; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
}

}  // namespace nvk::nvdb
