#include "nvdb/csv.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

}  // namespace

bool CsvReader::fill() {
  constexpr size_t Piece = 64 * 1024;
  buffer_.resize(Piece);
  const std::streamsize got = in_.rdbuf()->sgetn(buffer_.data(), static_cast<std::streamsize>(Piece));
  buffer_.resize(got > 0 ? static_cast<size_t>(got) : 0);
  at_ = 0;
  return !buffer_.empty();
}

void CsvReader::lineBreak(char c) {
  // CR LF, CR and LF each end a line, in quoted fields too.
  if (c == '\r' || !afterCr_) ++line_;
  afterCr_ = c == '\r';
  ++at_;
}

std::optional<CsvRow> CsvReader::next() {
  CsvRow row;
  if (!next(row)) return std::nullopt;
  return row;
}

bool CsvReader::next(CsvRow& row) {
  if (!error_.empty()) return false;
  // Pass over empty lines.
  for (int c = peek();; c = peek()) {
    if (c < 0) return false;
    if (c != '\r' && c != '\n') break;
    lineBreak(static_cast<char>(c));
  }
  row.line = line_;
  size_t count = 0;  // the fields of this row so far
  while (true) {
    if (count == row.fields.size()) row.fields.emplace_back();
    std::string& field = row.fields[count];
    field.clear();
    const bool keep = keep_.empty() || (count < keep_.size() && keep_[count] != 0);
    ++count;
    int ending;  // what ends the field: a comma, a line break, or -1 for the end of the input
    if (peek() == '"') {  // only a quote that begins a field opens one
      takeOne();
      if (!readQuoted(field, keep)) {
        error_ = "a quoted field is not closed";
        errorLine_ = row.line;
        return false;
      }
      ending = peek();
      // Text after the closing quote is taken as it stands, quotes too.
      if (ending >= 0 && ending != ',' && ending != '\r' && ending != '\n') ending = readPlain(field, keep);
    } else {
      ending = readPlain(field, keep);
    }
    if (ending == ',') {
      takeOne();
      continue;
    }
    if (ending >= 0) {
      lineBreak(static_cast<char>(ending));
      if (ending == '\r' && peek() == '\n') lineBreak('\n');
    }
    row.fields.resize(count);
    return true;
  }
}

int CsvReader::readPlain(std::string& field, bool keep) {
  // A quote inside an unquoted field is taken as it stands.
  while (at_ < buffer_.size() || fill()) {
    const char* begin = buffer_.data() + at_;
    const char* end = buffer_.data() + buffer_.size();
    const char* p = FindAny<',', '\r', '\n'>(begin, end);
    if (p > begin) {
      if (keep) field.append(begin, static_cast<size_t>(p - begin));
      at_ += static_cast<size_t>(p - begin);
      afterCr_ = false;
    }
    if (p < end) return static_cast<unsigned char>(*p);
  }
  return -1;
}

bool CsvReader::readQuoted(std::string& field, bool keep) {
  while (at_ < buffer_.size() || fill()) {
    const char* begin = buffer_.data() + at_;
    const char* end = buffer_.data() + buffer_.size();
    const char* p = FindAny<'"', '\r', '\n'>(begin, end);
    if (p > begin) {
      if (keep) field.append(begin, static_cast<size_t>(p - begin));
      at_ += static_cast<size_t>(p - begin);
      afterCr_ = false;
    }
    if (p == end) continue;
    if (*p != '"') {  // a line break inside the quotes
      if (keep) field += *p;
      lineBreak(*p);
      continue;
    }
    takeOne();
    if (peek() != '"') return true;
    if (keep) field += '"';  // a doubled quote stands for one
    takeOne();
  }
  return false;
}

void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields) {
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) out << ',';
    first = false;
    const bool needsQuotes = f.find_first_of(",\"\r\n") != std::string::npos ||
                             (!f.empty() && (f.front() == ' ' || f.back() == ' ' || f.front() == '\t'));
    if (!needsQuotes) {
      out << f;
      continue;
    }
    out << '"';
    for (char ch : f) {
      if (ch == '"') out << '"';
      out << ch;
    }
    out << '"';
  }
  out << "\r\n";
}

}  // namespace nvk::nvdb
