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
  // The same into row, the storage of its fields reused (a file of many rows
  // is read without making its strings anew); false at the end.
  bool next(CsvRow& row);
  const std::string& error() const { return error_; }
  long errorLine() const { return errorLine_; }
  // From the next row on, only the columns marked here keep their values (a
  // row still has all its fields; the others are empty): the columns a reader
  // does not need are read over without being copied.
  void keepOnly(std::vector<char> columns) { keep_ = std::move(columns); }

 private:
  // The input is taken a piece at a time into buffer_, and a field's text is
  // appended in runs up to the next character that means something to CSV.
  bool fill();
  int peek() { return at_ < buffer_.size() || fill() ? static_cast<unsigned char>(buffer_[at_]) : -1; }
  void lineBreak(char c);  // counts a CR or LF taken at at_, and moves past it
  // Moves past a character that is no line break (a quote, a comma): an LF after it begins a line of its own.
  void takeOne() {
    ++at_;
    afterCr_ = false;
  }
  // The text of an unquoted field (or of one after its closing quote) up to
  // the comma or line break that ends it, appended when keep is set; that
  // character, not taken, or -1 at the end of the input.
  int readPlain(std::string& field, bool keep);
  // After an opening quote: the text up to the closing quote, which is taken;
  // false when the input ends first.
  bool readQuoted(std::string& field, bool keep);
  std::istream& in_;
  std::string buffer_;
  size_t at_ = 0;
  std::vector<char> keep_;  // by column, non-zero to keep; empty: every column
  long line_ = 1;
  bool afterCr_ = false;
  std::string error_;
  long errorLine_ = 0;
};

// One row, fields quoted where they need it, ended by CRLF.
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace nvk::nvdb
