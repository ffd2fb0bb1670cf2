// nvdb import: CSV rows appended as the ADD command appends records.
#include <algorithm>
#include <optional>

#include "nvdb/commands.h"
#include "nvdb/csv.h"
#include "nvdb/data_base.h"
#include "nvdb/data_base_directory.h"
#include "nvdb/field_values.h"
#include "nvdb/import_checks.h"
#include "nvdb/import_input.h"
#include "nvdb/row_import.h"
#include "nvdb/text_convert.h"
#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace {

constexpr int NumberColumn = 0;  // the column of RecordNumber; fields are 1 to 20

// The header: each column's field number (NumberColumn for RecordNumber).
// Empty when the header cannot be used; the reasons have been reported.
std::optional<std::vector<int>> ReadHeader(const CsvRow& header, const RecordLayout& layout, Streams& io) {
  std::vector<int> columns;
  std::vector<bool> seen(FieldCount + 1, false);
  bool usable = true, unknown = false;
  const std::string at = "nvdb: line " + std::to_string(header.line) + ": ";
  for (const std::string& cell : header.fields) {
    const std::string name(Trimmed(cell));
    int column = -1;
    if (SameNoCase(name, "RecordNumber")) column = NumberColumn;
    for (int f = 1; f <= FieldCount; ++f)
      if (SameNoCase(name, layout.field(f).name)) column = f;
    if (column < 0) {
      io.err << at + "unknown column " + QuotedText(name) + "\n";
      usable = false;
      unknown = true;
    } else if (seen[static_cast<size_t>(column)]) {
      io.err << at + "column " + QuotedText(name) + " given twice\n";
      usable = false;
    } else {
      seen[static_cast<size_t>(column)] = true;
    }
    columns.push_back(column);
  }
  if (usable && !seen[1]) {
    io.err << at + "the header names no " + layout.field(1).name + " column\n";
    usable = false;
  }
  if (!usable) {
    io.err << (unknown ? "nvdb: nothing imported (nvdb import --help lists the columns)\n"
                       : "nvdb: nothing imported\n");
    return std::nullopt;
  }
  return columns;
}

// Whether the input opens and is text in its encoding throughout: the whole
// input is read once before anything is written, so text that is not in its
// encoding imports nothing. When not, says why.
bool InputReadable(ImportInput& input, const std::string& encoding, Streams& io) {
  if (!input.openError().empty()) {
    io.err << "nvdb: " + input.displayName() + ": " + input.openError() + "\n";
    return false;
  }
  if (const std::string problem = input.check(encoding); !problem.empty()) {
    std::string hint;
    if (problem.find(": byte ") != std::string::npos)
      hint = encoding.empty() ? " (--encoding names the file's code page: latin1, cp1252, cp437, ...)" : "";
    io.err << "nvdb: " + input.displayName() + ": " + problem + "; nothing imported" + hint + "\n";
    return false;
  }
  return true;
}

// The header row's columns (ReadHeader); nothing when there is no usable one.
std::optional<std::vector<int>> ReadColumns(CsvReader& reader, const ImportInput& input, const RecordLayout& layout,
                                            Streams& io) {
  const std::optional<CsvRow> header = reader.next();
  if (!header) {
    io.err << "nvdb: " + input.displayName() + ": no header row; nothing imported\n";
    return std::nullopt;
  }
  return ReadHeader(*header, layout, io);
}

// One row: refused when it has values past the header's columns or fewer
// values than columns, otherwise added. A row of empty cells, as spreadsheets
// leave at the end, is no row. values is the room the row's values are built in.
void ImportRow(const CsvRowView& row, const std::vector<int>& columns, const RecordLayout& layout, RowImport& rows,
               std::vector<RowValue>& values) {
  if (std::all_of(row.fields.begin(), row.fields.end(), [](std::string_view f) { return Trimmed(f).empty(); }))
    return;
  // Cells past the header's columns are an unknown column unless they are empty.
  bool extra = false;
  for (size_t c = columns.size(); c < row.fields.size(); ++c)
    if (!Trimmed(row.fields[c]).empty()) extra = true;
  if (extra) {
    rows.refuse(row.line, "a value in column " + std::to_string(row.fields.size()) + ", which the header does not name");
    return;
  }
  if (row.fields.size() < columns.size()) {
    rows.refuse(row.line, std::to_string(row.fields.size()) + " values, the header names " +
                              std::to_string(columns.size()) + " columns");
    return;
  }
  values.clear();
  std::string_view numberText;
  for (size_t c = 0; c < columns.size(); ++c) {
    const int f = columns[c];
    if (f == NumberColumn)
      numberText = row.fields[c];
    else
      values.push_back({f, static_cast<long>(c) + 1, layout.field(f).name, row.fields[c]});
  }
  rows.add(row.line, values, numberText);
}

// Every row after the header; a failure of the store says first what was imported before it.
void ImportRows(CsvReader& reader, const std::vector<int>& columns, const RecordLayout& layout, RowImport& rows,
                Streams& io) {
  // Each row's fields are views of the reader's buffer, used up before the next row is read.
  CsvRowView row;
  std::vector<RowValue> values;
  try {
    while (reader.next(row)) ImportRow(row, columns, layout, rows, values);
  } catch (const RuntimeError&) {
    io.out << "nvdb: " + rows.summary() + " before the failure\n";
    throw;
  }
}

// Where the input could not be read to its end, the rest counts as one bad row.
void RefuseUnreadRest(const CsvReader& reader, const ImportInput& input, RowImport& rows) {
  if (!reader.error().empty())
    rows.refuseRest("line " + std::to_string(reader.errorLine()) + ": " + reader.error() +
                    "; the rest of the file is not imported");
  if (const std::string why = input.textError(); !why.empty())
    rows.refuseRest(input.displayName() + ": " + why + "; the rest of it is not imported");
}

}  // namespace

int RunImport(const Invocation& inv, Streams& io) {
  if (!EncodingKnown(inv.encoding, io)) return exit_status::Unusable;
  DataBase db(inv.kind, inv.directory);
  if (!DataBaseUsable(db, inv.directory, io)) return exit_status::Unusable;
  ImportInput input(inv.file, io.in);
  if (!InputReadable(input, inv.encoding, io)) return exit_status::Unusable;
  CsvReader reader(input.text());
  const std::optional<std::vector<int>> columns = ReadColumns(reader, input, db.layout(), io);
  if (!columns) return exit_status::Unusable;

  RowImport rows(db.files(), io.err);
  ImportRows(reader, *columns, db.layout(), rows, io);
  RefuseUnreadRest(reader, input, rows);
  io.out << "nvdb: " + rows.summary() + "\n";
  return rows.bad() > 0 ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb
