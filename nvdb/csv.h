#pragma once
// CSV as RFC 4180 has it: fields separated by commas, records by line breaks
// (CR LF, LF, or CR as old Mac spreadsheets save), a field in double quotes may
// hold commas, line breaks and doubled quotes. The reader takes bytes as they
// come (the import gives it UTF-8, ImportInput).
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace nvk::nvdb {

struct CsvRow {
  long line = 0;  // the line the row starts on, from 1 (each CR LF, CR or LF ends a line)
  std::vector<std::string> fields;
};

class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(in) {}
  // The next row; nothing at the end of the input. A line with nothing on it
  // is no row and is passed over. A quote that is never closed ends the input
  // with an error (error()).
  std::optional<CsvRow> next();
  const std::string& error() const { return error_; }
  long errorLine() const { return errorLine_; }

 private:
  int get();
  int peek();
  std::istream& in_;
  long line_ = 1;
  bool afterCr_ = false;
  std::string error_;
  long errorLine_ = 0;
};

// One row, fields quoted where they need it, ended by CRLF.
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);
// The same row added to a text (export builds each row in one piece).
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

}  // namespace nvk::nvdb
