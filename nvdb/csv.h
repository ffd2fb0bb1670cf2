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
  // The input is taken into buffer_ a piece at a time, and a row is read
  // from it with pointers, each field's text found sixteen bytes at a time.
  // A row that runs past what the buffer holds is read again from its start
  // once more input is in (rows are short; a longer one makes the buffer grow).
  enum class Parse { Row, MoreInput, Unclosed };
  // Reads the row at at_ into row (at the end of the input when last is
  // set); at_ and the line count move on only when it gives Parse::Row.
  Parse parseRow(CsvRow& row, bool last);
  // Keeps the bytes from at_ on at the start of the buffer and reads more after
  // them; false at the end of the input.
  bool readMore();
  std::istream& in_;
  std::string buffer_;      // its first held_ bytes are input, read up to at_
  size_t held_ = 0, at_ = 0;
  bool ended_ = false;      // the input has given its last byte
  std::vector<char> keep_;  // by column, non-zero to keep; empty: every column
  long line_ = 1;
  bool afterCr_ = false;    // the last character taken was a CR: an LF right after it ends no line
  std::string error_;
  long errorLine_ = 0;
};

// One row, fields quoted where they need it, ended by CRLF.
void WriteCsvRow(std::ostream& out, const std::vector<std::string>& fields);
// The same row added to a text (export builds each row in one piece).
void AppendCsvRow(std::string& out, const std::vector<std::string>& fields);

}  // namespace nvk::nvdb
