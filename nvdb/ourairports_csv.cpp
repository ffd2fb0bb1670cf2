/*
 * Reads one CSV file through a text stream in the given encoding and finds cells by header name
 * rather than by position. open() turns the wanted names into column places once, and cell() then
 * looks them up by their order in that list. A piece of a file has no header, so openLike() copies
 * the places from a reading already opened. One of the two must have succeeded before rows are
 * read, since reader_ is null until then.
 */
#include "nvdb/ourairports_csv.h"

#include <sys/stat.h>

#include <cerrno>

#include "nvdb/data_base_directory.h"
#include "nvdb/field_values.h"
#include "nvdb/text_convert.h"

namespace nvk::nvdb {

OurAirportsCsv::OurAirportsCsv(const std::string& path, std::istream& standardInput, uint64_t offset)
    : input_(path, standardInput, offset), offset_(offset) {
  struct stat st {};
  // Only ENOENT counts as missing: a path that fails for another reason, such as a folder without
  // access, is not taken for an absent file.
  missing_ = path != "-" && ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

std::string OurAirportsCsv::startReading(const std::string& encoding) {
  if (!input_.openError().empty()) return displayName() + ": " + input_.openError();
  // One reading: the import reads all its files before it writes anything,
  // so text that is not in its encoding stops it in time all the same.
  std::istream* text = input_.textCheckedOnce(encoding);
  if (!text) return "no encoding is named \"" + encoding + "\"";
  reader_ = std::make_unique<CsvReader>(*text);
  return "";
}

std::string OurAirportsCsv::open(const std::string& encoding, const std::vector<WantedColumn>& wanted) {
  if (std::string why = startReading(encoding); !why.empty()) return why;
  const std::optional<CsvRow> header = reader_->next();
  if (!header) {
    if (const std::string why = input_.textError(); !why.empty()) return displayName() + ": " + why;
    return displayName() + ": no header row";
  }
  columns_.assign(wanted.size(), -1);
  for (size_t w = 0; w < wanted.size(); ++w) {
    // The first header field that matches wins, so a repeated name does not move the column.
    for (size_t c = 0; c < header->fields.size(); ++c)
      if (SameNoCase(Trimmed(header->fields[c]), wanted[w].name)) {
        columns_[w] = static_cast<long>(c);
        break;
      }
    if (columns_[w] < 0 && wanted[w].required)
      return displayName() + ": line " + std::to_string(header->line) + ": the header names no " +
             QuotedText(wanted[w].name) + " column";
  }
  // With the header id,ident,name and name and ident wanted, columns_ is {2, 1} and keep_ is {0,
  // 1, 1}. It can be handed to the reader only now, as the header itself needed all its fields.
  keep_.assign(header->fields.size(), 0);
  for (long c : columns_)
    if (c >= 0) keep_[static_cast<size_t>(c)] = 1;
  reader_->keepOnly(keep_);
  return "";
}

std::string OurAirportsCsv::openLike(const std::string& encoding, const OurAirportsCsv& other) {
  if (std::string why = startReading(encoding); !why.empty()) return why;
  columns_ = other.columns_;
  reader_->keepOnly(other.keep_);
  return "";
}

std::string OurAirportsCsv::endError() const {
  // Text that is not in its encoding ends the text early, which may leave a quote open: it is the cause.
  if (const std::string why = input_.textError(); !why.empty()) return displayName() + ": " + why;
  if (!reader_->error().empty())
    return displayName() + ": line " + std::to_string(reader_->errorLine()) + ": " + reader_->error();
  return "";
}

std::string_view OurAirportsCsv::cell(const CsvRowView& row, size_t wanted) const {
  const long c = columns_[wanted];
  if (c < 0 || static_cast<size_t>(c) >= row.fields.size()) return {};
  return Trimmed(row.fields[static_cast<size_t>(c)]);
}

}  // namespace nvk::nvdb
