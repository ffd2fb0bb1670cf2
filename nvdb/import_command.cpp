// nvdb import: CSV rows appended as the ADD command appends records.
#include <algorithm>
#include <optional>

#include "nvdb/commands.h"
#include "nvdb/csv.h"
#include "nvdb/data_base.h"
#include "nvdb/field_values.h"
#include "nvdb/import_input.h"
#include "nvdb/row_import.h"
#include "nvdb/text_convert.h"
#include "nvdb/text_decoder.h"
#include "screen/platform/runtime_error.h"

namespace nvk::nvdb {

namespace {

constexpr int NumberColumn = 0;  // the column of RecordNumber; fields are 1 to 20

bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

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
    if (SameName(name, "RecordNumber")) column = NumberColumn;
    for (int f = 1; f <= FieldCount; ++f)
      if (SameName(name, layout.field(f).name)) column = f;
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

}  // namespace

int RunImport(const Invocation& inv, Streams& io) {
  if (!TextDecoder::ForEncoding(inv.encoding)) {
    io.err << "nvdb: " + QuotedText(inv.encoding) + " names no encoding iconv knows (iconv -l lists them)\n"
           << UsageLine(Command::Import) << "\n";
    return exit_status::Unusable;
  }
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory, " (nvdb init makes one)"); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  ImportInput input(inv.file, io.in);
  if (!input.openError().empty()) {
    io.err << "nvdb: " + input.displayName() + ": " + input.openError() + "\n";
    return exit_status::Unusable;
  }
  // The whole input is read once before anything is written: text that is not
  // in its encoding imports nothing.
  if (const std::string problem = input.check(inv.encoding); !problem.empty()) {
    std::string hint;
    if (problem.find(": byte ") != std::string::npos)
      hint = inv.encoding.empty() ? " (--encoding names the file's code page: latin1, cp1252, cp437, ...)" : "";
    io.err << "nvdb: " + input.displayName() + ": " + problem + "; nothing imported" + hint + "\n";
    return exit_status::Unusable;
  }
  const RecordLayout& layout = db.layout();
  CsvReader reader(input.text());
  const std::optional<CsvRow> header = reader.next();
  if (!header) {
    io.err << "nvdb: " + input.displayName() + ": no header row; nothing imported\n";
    return exit_status::Unusable;
  }
  const std::optional<std::vector<int>> columns = ReadHeader(*header, layout, io);
  if (!columns) return exit_status::Unusable;

  RowImport rows(db.files(), io.err);
  std::vector<RowValue> values;
  try {
    while (std::optional<CsvRow> row = reader.next()) {
      // A row of empty cells, as spreadsheets leave at the end, is no row.
      if (std::all_of(row->fields.begin(), row->fields.end(), [](const std::string& f) { return Trimmed(f).empty(); }))
        continue;
      // Cells past the header's columns are an unknown column unless they are empty.
      bool extra = false;
      for (size_t c = columns->size(); c < row->fields.size(); ++c)
        if (!Trimmed(row->fields[c]).empty()) extra = true;
      if (extra) {
        rows.refuse(row->line,
                    "a value in column " + std::to_string(row->fields.size()) + ", which the header does not name");
        continue;
      }
      if (row->fields.size() < columns->size()) {
        rows.refuse(row->line, std::to_string(row->fields.size()) + " values, the header names " +
                                   std::to_string(columns->size()) + " columns");
        continue;
      }
      values.clear();
      std::string_view numberText;
      for (size_t c = 0; c < columns->size(); ++c) {
        const int f = (*columns)[c];
        if (f == NumberColumn)
          numberText = row->fields[c];
        else
          values.push_back({f, static_cast<long>(c) + 1, layout.field(f).name, row->fields[c]});
      }
      rows.add(row->line, values, numberText);
    }
  } catch (const RuntimeError&) {
    io.out << "nvdb: " + rows.summary() + " before the failure\n";
    throw;
  }
  if (!reader.error().empty())
    rows.refuseRest("line " + std::to_string(reader.errorLine()) + ": " + reader.error() +
                    "; the rest of the file is not imported");
  if (const std::string why = input.textError(); !why.empty())
    rows.refuseRest(input.displayName() + ": " + why + "; the rest of it is not imported");
  io.out << "nvdb: " + rows.summary() + "\n";
  return rows.bad() > 0 ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb
