#pragma once
// One of OurAirports' CSV files, read row by row with its encoding checked as
// it is read (ImportInput::textCheckedOnce), its columns found by their
// header names, so that files with more columns, or older ones with fewer,
// are read alike.
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nvdb/csv.h"
#include "nvdb/import_input.h"

namespace nvk::nvdb {

struct WantedColumn {
  const char* name;
  bool required;
};

class OurAirportsCsv {
 public:
  // path: the file, or "-" for standardInput; offset: where in the file the
  // reading begins (a piece of it, opened with openLike()).
  OurAirportsCsv(const std::string& path, std::istream& standardInput, uint64_t offset = 0);

  // How messages name the file.
  const std::string& displayName() const { return input_.displayName(); }
  // Whether there is no file at the path (a companion file may be missing).
  bool missing() const { return missing_; }
  // Opens the file and reads its header. Empty when the rows can be read;
  // otherwise why not, for a message after "nvdb: ".
  std::string open(const std::string& encoding, const std::vector<WantedColumn>& wanted);
  // Opens a piece of the file that other reads the header of: its rows have
  // the same columns, and no header of their own.
  std::string openLike(const std::string& encoding, const OurAirportsCsv& other);

  // The next row into row, its storage reused; false at the end (then
  // endError() tells whether the file ended early: a quote never closed, or
  // a read that failed).
  bool next(CsvRowView& row) { return reader_->next(row); }
  std::string endError() const;
  // Where in the file the next row begins (CsvReader::nextRowAt), and the
  // line it begins on, counted from the line the reading began on.
  uint64_t nextRowAt() { return offset_ + input_.markLength() + reader_->nextRowAt(); }
  long line() const { return reader_->line(); }

  // The cell of the wanted column (in the order open() was given them): empty
  // when the header has no such column or the row is shorter.
  std::string_view cell(const CsvRowView& row, size_t wanted) const;
  // The wanted column's place in the header, from 1; 0 when it has none.
  long column(size_t wanted) const { return columns_[wanted] + 1; }

 private:
  // Opens the file and starts the CSV reader on its text: empty, or why not (as open() says it).
  std::string startReading(const std::string& encoding);

  ImportInput input_;
  uint64_t offset_;
  bool missing_ = false;
  std::unique_ptr<CsvReader> reader_;
  std::vector<long> columns_;  // by wanted column: its place in the header from 0, or -1
  std::vector<char> keep_;     // by column of the header: whether a wanted one
};

}  // namespace nvk::nvdb
