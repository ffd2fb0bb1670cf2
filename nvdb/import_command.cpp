// nvdb import: CSV rows appended as the ADD command appends records.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "nvdb/commands.h"
#include "nvdb/csv.h"
#include "nvdb/data_base.h"
#include "nvdb/field_values.h"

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

// What a note says of a replaced character: a UTF-8 character or a control
// code has no code page 437 form; a byte that is no UTF-8 is named as such.
std::string Replaced(const std::string& original) {
  static const char* hex = "0123456789ABCDEF";
  const auto first = static_cast<unsigned char>(original.at(0));
  if (original.size() > 1) return "\"" + original + "\" has no code page 437 form";
  if (first < 0x80) return std::string("U+00") + hex[first >> 4] + hex[first & 15] + " has no code page 437 form";
  return std::string("byte ") + hex[first >> 4] + hex[first & 15] + " is no UTF-8";
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The header: each column's field number (NumberColumn for RecordNumber).
// Empty when the header cannot be used; the reason has been reported.
std::optional<std::vector<int>> ReadHeader(const CsvRow& header, const RecordLayout& layout, Streams& io) {
  std::vector<int> columns;
  std::vector<bool> seen(FieldCount + 1, false);
  bool usable = true;
  for (size_t c = 0; c < header.fields.size(); ++c) {
    std::string name(Trimmed(header.fields[c]));
    if (c == 0 && name.rfind("\xEF\xBB\xBF", 0) == 0) name = Trimmed(name.substr(3));  // a byte order mark
    int column = -1;
    if (SameName(name, "RecordNumber")) column = NumberColumn;
    for (int f = 1; f <= FieldCount; ++f)
      if (SameName(name, layout.field(f).name)) column = f;
    if (column < 0) {
      io.err << "nvdb: line " << header.line << ": unknown column \"" << name << "\"\n";
      usable = false;
    } else if (seen[static_cast<size_t>(column)]) {
      io.err << "nvdb: line " << header.line << ": column \"" << name << "\" given twice\n";
      usable = false;
    } else {
      seen[static_cast<size_t>(column)] = true;
    }
    columns.push_back(column);
  }
  if (usable && !seen[1]) {
    io.err << "nvdb: line " << header.line << ": the header names no " << layout.field(1).name << " column\n";
    usable = false;
  }
  if (!usable) return std::nullopt;
  return columns;
}

}  // namespace

int RunImport(const Invocation& inv, Streams& io) {
  DataBase db(inv.kind, inv.directory);
  if (const std::string why = db.unusableMessage(inv.directory, " (nvdb init makes one)"); !why.empty()) {
    io.err << "nvdb: " << why << "\n";
    return exit_status::Unusable;
  }
  std::ifstream file;
  std::istream* in = &io.in;
  const std::string inputName = inv.file == "-" ? "standard input" : inv.file;
  if (inv.file != "-") {
    std::error_code ignored;
    if (!std::filesystem::is_directory(inv.file, ignored)) file.open(inv.file, std::ios::binary);
    if (!file.is_open()) {
      io.err << "nvdb: " << inv.file << ": cannot be read\n";
      return exit_status::Unusable;
    }
    in = &file;
  }
  const RecordLayout& layout = db.layout();
  CsvReader reader(*in);
  const std::optional<CsvRow> header = reader.next();
  if (!header) {
    io.err << "nvdb: " << inputName << ": no header row\n";
    return exit_status::Problems;
  }
  const std::optional<std::vector<int>> columns = ReadHeader(*header, layout, io);
  if (!columns) {
    io.err << "nvdb: nothing imported\n";
    return exit_status::Problems;
  }

  // Opened once: each read goes to the file, so it sees what the appends wrote.
  const std::optional<RecordMapFile> map = db.files().openExistingMap();
  const auto inUse = [&](long n) { return map && map->slotOf(n) != 0; };
  long imported = 0, bad = 0;
  while (std::optional<CsvRow> row = reader.next()) {
    const auto badRow = [&](const std::string& why) {
      io.err << "nvdb: line " << row->line << ": " << why << "; row not imported\n";
      ++bad;
    };
    // A row of empty cells, as spreadsheets leave at the end, is no row.
    if (std::all_of(row->fields.begin(), row->fields.end(), [](const std::string& f) { return Trimmed(f).empty(); }))
      continue;
    // Cells past the header's columns are an unknown column unless they are empty.
    bool extra = false;
    for (size_t c = columns->size(); c < row->fields.size(); ++c)
      if (!Trimmed(row->fields[c]).empty()) extra = true;
    if (extra) {
      badRow("a value in column " + std::to_string(row->fields.size()) + ", which the header does not name");
      continue;
    }
    if (row->fields.size() < columns->size()) {
      badRow(std::to_string(row->fields.size()) + " values, the header names " + std::to_string(columns->size()) +
             " columns");
      continue;
    }
    FieldTexts fields;
    std::string numberText;
    std::vector<Cp437Text::Replacement> replaced;
    for (size_t c = 0; c < columns->size(); ++c) {
      const int f = (*columns)[c];
      if (f == NumberColumn) {
        numberText = Trimmed(row->fields[c]);
        continue;
      }
      Cp437Text value = StoredValue(row->fields[c], layout.field(f).width);
      fields[static_cast<size_t>(f)] = std::move(value.bytes);
      replaced.insert(replaced.end(), value.replaced.begin(), value.replaced.end());
    }
    if (fields[1].empty()) {
      badRow(std::string("empty ") + layout.field(1).name);
      continue;
    }
    int number = 0;
    if (!numberText.empty()) {
      number = ParseNumberColumn(numberText);
      if (number == 0) {
        badRow("RecordNumber \"" + numberText + "\" is no number from 2 to 9999");
        continue;
      }
    }
    if (number == 0) {
      // The ADD command's proposal: the next slot's number; when a typed number
      // already took it, the next free number after it.
      long proposal = db.files().nextSlot();
      while (proposal <= db::LastRecordNumber && inUse(proposal)) ++proposal;
      if (proposal > db::LastRecordNumber) {
        badRow("no free number to propose from the next slot up to 9999; give a RecordNumber");
        continue;
      }
      number = static_cast<int>(proposal);
    } else if (inUse(number)) {
      badRow("record number " + std::to_string(number) + " is in use");
      continue;
    }
    switch (db.files().append(static_cast<int16_t>(number), fields).refusal) {
      case AppendRefusal::NameCannotNameIndex:
        badRow("the name begins with a character that cannot name a letter index file");
        continue;
      case AppendRefusal::DataBaseFull:
        badRow("the data base is full (a slot or an index position would pass 32767)");
        continue;
      case AppendRefusal::None:
        break;
    }
    ++imported;
    // Each replaced character once a row.
    std::vector<std::string> named;
    for (const Cp437Text::Replacement& r : replaced) {
      if (std::find(named.begin(), named.end(), r.original) != named.end()) continue;
      named.push_back(r.original);
      io.err << "nvdb: line " << row->line << ": note: " << Replaced(r.original) << "; stored as \"" << r.storedAs
             << "\"\n";
    }
    // Stored as the ADD command would, but the programs look only in the indexes A to Z.
    if (!IsLetter(fields[1].front()))
      io.err << "nvdb: line " << row->line
             << ": note: the name begins with no letter A to Z, so no listing or name search shows it\n";
  }
  if (!reader.error().empty()) {
    io.err << "nvdb: line " << reader.errorLine() << ": " << reader.error() << "; the rest of the file is not imported\n";
    ++bad;
  }
  io.out << "nvdb: " << imported << (imported == 1 ? " record" : " records") << " imported";
  if (bad > 0) io.out << ", " << bad << (bad == 1 ? " bad row" : " bad rows") << " skipped";
  io.out << "\n";
  return bad > 0 ? exit_status::Problems : exit_status::Done;
}

}  // namespace nvk::nvdb
