#include "nvdb/csv.h"

namespace nvk::nvdb {

// The stream's buffer is read directly: a row is read a byte at a time, and
// istream::get would set up and check the stream for each one.
int CsvReader::get() {
  const int c = in_.rdbuf()->sbumpc();
  // CR LF, CR and LF each end a line, in quoted fields too.
  if (c == '\r' || (c == '\n' && !afterCr_)) ++line_;
  afterCr_ = c == '\r';
  return c;
}

int CsvReader::peek() { return in_.rdbuf()->sgetc(); }

std::optional<CsvRow> CsvReader::next() {
  constexpr int End = std::char_traits<char>::eof();
  if (!error_.empty()) return std::nullopt;
  while (true) {
    // Pass over empty lines.
    int c = peek();
    if (c == End) return std::nullopt;
    if (c == '\r' || c == '\n') {
      get();
      continue;
    }
    break;
  }
  CsvRow row;
  row.line = line_;
  std::string field;
  bool quoted = false;      // inside a quoted field
  bool wasQuoted = false;   // the current field began with a quote
  while (true) {
    const int c = get();
    if (quoted) {
      if (c == End) {
        error_ = "a quoted field is not closed";
        errorLine_ = row.line;
        return std::nullopt;
      }
      if (c == '"') {
        if (peek() == '"') {
          get();
          field += '"';
        } else {
          quoted = false;
        }
      } else {
        field += static_cast<char>(c);
      }
      continue;
    }
    if (c == End || c == '\n' || c == '\r' || c == ',') {
      row.fields.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
      if (c == ',') continue;
      if (c == '\r' && peek() == '\n') get();
      return row;
    }
    if (c == '"' && field.empty() && !wasQuoted) {
      quoted = true;
      wasQuoted = true;
      continue;
    }
    // A quote inside an unquoted field, or text after a closing quote, is taken as it stands.
    field += static_cast<char>(c);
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
