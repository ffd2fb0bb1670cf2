#include "nvdb/csv.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace nvk::nvdb {

namespace {

// The first of the three characters from p on, or end: sixteen bytes at a
// time where the processor has SSE2 (every x86-64 has), then eight at a time
// (the lowest byte the test flags in a word is always one of them).
template <char a, char b, char c>
const char* FindAny(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)), _mm_cmpeq_epi8(v, vc));
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0)
      return p + std::countr_zero(mask);
    p += 16;
  }
#endif
  constexpr uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  constexpr uint64_t ma = Ones * static_cast<unsigned char>(a), mb = Ones * static_cast<unsigned char>(b),
                     mc = Ones * static_cast<unsigned char>(c);
  while (end - p >= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    const uint64_t x = v ^ ma, y = v ^ mb, z = v ^ mc;
    const uint64_t found = (((x - Ones) & ~x) | ((y - Ones) & ~y) | ((z - Ones) & ~z)) & Highs;
    if (found != 0) return p + (std::countr_zero(found) >> 3);
    p += 8;
  }
  while (p < end && *p != a && *p != b && *p != c) ++p;
  return p;
}

#if defined(__SSE2__)
// Where 64 bytes hold a quote, a comma, a CR and an LF: a bit for each byte.
struct BlockMasks {
  uint64_t quote = 0, comma = 0, cr = 0, lf = 0;
};

BlockMasks MasksOf(const char* p) {
  const __m128i quote = _mm_set1_epi8('"'), comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n');
  const auto bits = [](__m128i v, __m128i c) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c))));
  };
  BlockMasks m;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    m.quote |= bits(v, quote) << (16 * k);
    m.comma |= bits(v, comma) << (16 * k);
    m.cr |= bits(v, cr) << (16 * k);
    m.lf |= bits(v, lf) << (16 * k);
  }
  return m;
}

// Each bit the exclusive or of the bits up to it: between two quotes the
// bits are set (the opening quote's too, not the closing one's).
uint64_t PrefixXor(uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}
#endif

}  // namespace

bool CsvReader::readMore() {
  constexpr size_t Piece = 64 * 1024;
  if (ended_) return false;
  // The bytes not yet read go to the front; a row longer than the buffer makes it grow.
  dropped_ += at_;
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(at_), buffer_.begin() + static_cast<std::ptrdiff_t>(held_),
            buffer_.begin());
  held_ -= at_;
  at_ = 0;
  if (buffer_.size() < held_ + Piece) buffer_.resize(std::max(2 * buffer_.size(), held_ + Piece));
  const std::streamsize got =
      in_.rdbuf()->sgetn(buffer_.data() + held_, static_cast<std::streamsize>(buffer_.size() - held_));
  if (got <= 0) {
    ended_ = true;
    return false;
  }
  held_ += static_cast<size_t>(got);
  return true;
}

std::optional<CsvRow> CsvReader::next() {
  CsvRow row;
  if (!next(row)) return std::nullopt;
  return row;
}

bool CsvReader::next(CsvRow& row) {
  if (!next(view_)) return false;
  row.line = view_.line;
  row.fields.resize(view_.fields.size());
  for (size_t f = 0; f < view_.fields.size(); ++f) row.fields[f].assign(view_.fields[f]);
  return true;
}

bool CsvReader::passEmptyLines() {
  while (true) {
    // CR LF, CR and LF each end one.
    while (at_ < held_ && (buffer_[at_] == '\r' || buffer_[at_] == '\n')) {
      if (buffer_[at_] == '\r' || !afterCr_) ++line_;
      afterCr_ = buffer_[at_] == '\r';
      ++at_;
    }
    if (at_ < held_) return true;
    if (!readMore()) return false;
  }
}

uint64_t CsvReader::nextRowAt() {
  if (error_.empty()) passEmptyLines();
  return dropped_ + at_;
}

bool CsvReader::next(CsvRowView& row) {
  if (!error_.empty()) return false;
  while (true) {
    if (!passEmptyLines()) return false;
    switch (parseRow(row, ended_)) {
      case Parse::Row:
        return true;
      case Parse::Unclosed:
        error_ = "a quoted field is not closed";
        errorLine_ = row.line;
        return false;
      case Parse::MoreInput:  // the row is read again from its start
        readMore();
        break;
    }
  }
}

namespace {

// A field's text as it is found, run by run: while the runs follow one
// another in the input the field is a view of it; otherwise they are put
// together in joined.
class FieldText {
 public:
  explicit FieldText(bool kept) : kept_(kept) {}
  void add(const char* from, const char* to) {
    if (!kept_ || from == to) return;
    if (!joining_) {
      if (!begin_) {
        begin_ = from;
        end_ = to;
        return;
      }
      if (end_ == from) {
        end_ = to;
        return;
      }
      joining_ = true;
    }
    pieces_.emplace_back(from, to);
  }
  std::string_view view(std::deque<std::string>& joined, size_t field) const {
    if (!joining_) return begin_ ? std::string_view(begin_, static_cast<size_t>(end_ - begin_)) : std::string_view();
    if (joined.size() <= field) joined.resize(field + 1);
    std::string& text = joined[field];
    text.assign(begin_, end_);
    for (const auto& [from, to] : pieces_) text.append(from, to);
    return text;
  }

 private:
  bool kept_;
  bool joining_ = false;
  const char* begin_ = nullptr;
  const char* end_ = nullptr;
  std::vector<std::pair<const char*, const char*>> pieces_;  // the runs after the first, once they do not follow on
};

}  // namespace

bool CsvReader::parseSimpleRow(CsvRowView& row) {
#if defined(__SSE2__)
  // Each pair of quotes taken as the bounds of a quoted text, the commas and
  // line breaks outside them end the fields. That is how the row reads where
  // every quote that opens a text follows a comma or a line break (or begins
  // the row), every quote that closes one comes before one, and no line
  // break is inside quotes: then each field is plain or one quoted text. Where
  // that does not hold, the row is left to parseRow.
  const char* const start = buffer_.data() + at_;
  const char* const end = buffer_.data() + held_;
  const char* const keep = keep_.data();
  const size_t keeps = keep_.size();
  size_t count = 0;
  const char* fieldStart = start;
  uint64_t inside = 0;        // all bits set when the block begins inside quotes
  uint64_t afterBreak = 1;    // bit 0 set when the block's first byte begins a field
  bool closedAtEnd = false;   // the last block ended with a closing quote
  for (const char* block = start; end - block >= 64; block += 64) {
    const BlockMasks m = MasksOf(block);
    const uint64_t quoted = PrefixXor(m.quote) ^ inside;
    const uint64_t breaks = m.cr | m.lf, separators = m.comma | breaks;
    const uint64_t opening = m.quote & quoted, closing = m.quote & ~quoted;
    if ((breaks & quoted) != 0 || (opening & ~((separators << 1) | afterBreak)) != 0 ||
        (closing & ~(separators >> 1) & ~(uint64_t{1} << 63)) != 0 || (closedAtEnd && (separators & 1) == 0))
      return false;
    inside = static_cast<uint64_t>(-static_cast<int64_t>(quoted >> 63));
    afterBreak = separators >> 63;
    closedAtEnd = (closing >> 63) != 0;
    for (uint64_t ends = separators & ~quoted; ends != 0; ends &= ends - 1) {
      const char* const fieldEnd = block + std::countr_zero(ends);
      std::string_view text(fieldStart, static_cast<size_t>(fieldEnd - fieldStart));
      if (!text.empty() && text.front() == '"') text = text.substr(1, text.size() - 2);
      if (count == row.fields.size()) row.fields.emplace_back();
      row.fields[count] = keeps == 0 || (count < keeps && keep[count] != 0) ? text : std::string_view();
      ++count;
      if (*fieldEnd == ',') {
        fieldStart = fieldEnd + 1;
        continue;
      }
      // The line break that ends the row; whether an LF follows a CR must be seen.
      const char* p = fieldEnd;
      bool afterCr = false;
      if (*p == '\r') {
        if (p + 1 == end) return false;
        if (p[1] == '\n') ++p;
        else afterCr = true;
      }
      row.line = line_;
      row.fields.resize(count);
      at_ = static_cast<size_t>(p + 1 - buffer_.data());
      ++line_;
      afterCr_ = afterCr;
      return true;
    }
  }
#else
  (void)row;
#endif
  return false;
}

CsvReader::Parse CsvReader::parseRow(CsvRowView& row, bool last) {
  if (parseSimpleRow(row)) return Parse::Row;
  row.line = line_;
  // The line count and the CR state in locals, stored when the row is read.
  long line = line_;
  bool afterCr = afterCr_;
  const char* p = buffer_.data() + at_;
  const char* const end = buffer_.data() + held_;
  const char* const keep = keep_.data();
  const size_t keeps = keep_.size();
  size_t count = 0;  // the fields of this row so far
  while (true) {
    FieldText field(keeps == 0 || (count < keeps && keep[count] != 0));
    if (p < end && *p == '"') {  // only a quote that begins a field opens one
      ++p;
      afterCr = false;
      while (true) {
        const char* q = FindAny<'"', '\r', '\n'>(p, end);
        if (q > p) {
          field.add(p, q);
          afterCr = false;
        }
        p = q;
        if (p == end) return last ? Parse::Unclosed : Parse::MoreInput;
        if (*p != '"') {  // a line break inside the quotes: CR LF, CR and LF each end a line
          field.add(p, p + 1);
          if (*p == '\r' || !afterCr) ++line;
          afterCr = *p == '\r';
          ++p;
          continue;
        }
        if (p + 1 == end && !last) return Parse::MoreInput;  // a doubled quote, or the closing one?
        afterCr = false;
        if (p + 1 < end && p[1] == '"') {  // a doubled quote stands for one
          field.add(p, p + 1);
          p += 2;
          continue;
        }
        ++p;  // the closing quote; text after it is taken as it stands, quotes too
        break;
      }
    }
    // An unquoted field, or what follows a closing quote: a quote inside is taken as it stands.
    const char* q = FindAny<',', '\r', '\n'>(p, end);
    if (q > p) {
      field.add(p, q);
      afterCr = false;
    }
    p = q;
    if (p == end && !last) return Parse::MoreInput;
    if (count == row.fields.size()) row.fields.emplace_back();
    row.fields[count] = field.view(row.joined, count);
    ++count;
    if (p < end && *p == ',') {
      ++p;
      afterCr = false;
      continue;
    }
    if (p < end) {
      // The line break that ends the row; whether an LF follows a CR must be seen.
      if (*p == '\r' && p + 1 == end && !last) return Parse::MoreInput;
      ++line;
      afterCr = false;
      if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
      else afterCr = *p == '\r';
      ++p;
    }
    row.fields.resize(count);
    at_ = static_cast<size_t>(p - buffer_.data());
    line_ = line;
    afterCr_ = afterCr;
    return Parse::Row;
  }
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& fields) {
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out += ',';
    first = false;
    bool needsQuotes = !f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t');
    for (size_t i = 0; i < f.size() && !needsQuotes; ++i)
      needsQuotes = f[i] == ',' || f[i] == '"' || f[i] == '\r' || f[i] == '\n';
    if (!needsQuotes) {
      out += f;
      continue;
    }
    out += '"';
    for (char ch : f) {
      if (ch == '"') out += '"';
      out += ch;
    }
    out += '"';
  }
  out += "\r\n";
}

void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields) {
  std::string row;
  AppendCsvRow(row, fields);
  out << row;
}

}  // namespace nvk::nvdb
