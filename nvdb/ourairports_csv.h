#pragma once
// One of OurAirports' CSV files, read row by row with its encoding checked as
// it is read (ImportInput::textCheckedOnce), its columns found by their
// header names, so that files with more columns, or older ones with fewer,
// are read alike.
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
  // path: the file, or "-" for standardInput.
  OurAirportsCsv(const std::string& path, std::istream& standardInput);

  // How messages name the file.
  const std::string& displayName() const { return input_.displayName(); }
  // Whether there is no file at the path (a companion file may be missing).
  bool missing() const { return missing_; }
  // Opens the file and reads its header. Empty when the rows can be read;
  // otherwise why not, for a message after "nvdb: ".
  std::string open(const std::string& encoding, const std::vector<WantedColumn>& wanted);

  // The next row into row, its storage reused; false at the end (then
  // endError() tells whether the file ended early: a quote never closed, or
  // a read that failed).
  bool next(CsvRow& row) { return reader_->next(row); }
  std::string endError() const;

  // The cell of the wanted column (in the order open() was given them): empty
  // when the header has no such column or the row is shorter.
  std::string_view cell(const CsvRow& row, size_t wanted) const;
  // The wanted column's place in the header, from 1; 0 when it has none.
  long column(size_t wanted) const { return columns_[wanted] + 1; }

 private:
  ImportInput input_;
  bool missing_ = false;
  std::unique_ptr<CsvReader> reader_;
  std::vector<long> columns_;  // by wanted column: its place in the header from 0, or -1
};

}  // namespace nvk::nvdb
