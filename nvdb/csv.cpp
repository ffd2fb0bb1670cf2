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

}  // namespace

bool CsvReader::readMore() {
  constexpr size_t Piece = 64 * 1024;
  if (ended_) return false;
  // The bytes not yet read go to the front; a row longer than the buffer makes it grow.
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
  if (!error_.empty()) return false;
  while (true) {
    // Pass over empty lines: CR LF, CR and LF each end one.
    while (at_ < held_ && (buffer_[at_] == '\r' || buffer_[at_] == '\n')) {
      if (buffer_[at_] == '\r' || !afterCr_) ++line_;
      afterCr_ = buffer_[at_] == '\r';
      ++at_;
    }
    if (at_ == held_) {
      if (!readMore()) return false;
      continue;
    }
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

CsvReader::Parse CsvReader::parseRow(CsvRow& row, bool last) {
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
    if (count == row.fields.size()) row.fields.emplace_back();
    std::string& field = row.fields[count];
    field.clear();
    const bool kept = keeps == 0 || (count < keeps && keep[count] != 0);
    ++count;
    if (p < end && *p == '"') {  // only a quote that begins a field opens one
      ++p;
      afterCr = false;
      while (true) {
        const char* q = FindAny<'"', '\r', '\n'>(p, end);
        if (q > p) {
          if (kept) field.append(p, static_cast<size_t>(q - p));
          afterCr = false;
        }
        p = q;
        if (p == end) return last ? Parse::Unclosed : Parse::MoreInput;
        if (*p != '"') {  // a line break inside the quotes: CR LF, CR and LF each end a line
          if (kept) field += *p;
          if (*p == '\r' || !afterCr) ++line;
          afterCr = *p == '\r';
          ++p;
          continue;
        }
        if (p + 1 == end && !last) return Parse::MoreInput;  // a doubled quote, or the closing one?
        afterCr = false;
        if (p + 1 < end && p[1] == '"') {  // a doubled quote stands for one
          if (kept) field += '"';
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
      if (kept) field.append(p, static_cast<size_t>(q - p));
      afterCr = false;
    }
    p = q;
    if (p < end && *p == ',') {
      ++p;
      afterCr = false;
      continue;
    }
    if (p == end && !last) return Parse::MoreInput;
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
