/*
 * Turns the values of one import row into a stored record and reports on the error stream what
 * became of them. add converts each value to its field's form, checks the name and the record
 * number, and gives the record to the appender. A row is refused before anything of it is written,
 * and notes on changed values come only once it is stored. The counts kept along the way feed
 * summary.
 */
#include "nvdb/row_import.h"

#include <algorithm>

#include "nvdb/field_values.h"
#include "nvdb/text_convert.h"
#include "screen/platform/cp437.h"

namespace nvk::nvdb {

namespace {

// What a note says of a replaced character: a control code by its number,
// any other character as it stood.
std::string Replaced(const std::string& original) {
  static const char* hex = "0123456789ABCDEF";
  const auto first = static_cast<unsigned char>(original.at(0));
  // A tab gives U+0009 and byte 1F gives U+001F: the high half of the byte picks the first digit,
  // the low half the second.
  if (original.size() == 1 && (first < 0x20 || first == 0x7F))
    return std::string("U+00") + hex[first >> 4] + hex[first & 15];
  return QuotedText(original);
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

std::string Counted(long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The appender opens the record map here, so a data base without one fails before the first row.
// The stream is held by reference and must outlive the import.
RowImport::RowImport(const DataBaseFiles& files, std::ostream& err)
    : layout_(files.layout()), appender_(files), err_(err) {}

void RowImport::refuse(long line, const std::string& why) {
  err_ << "nvdb: line " + std::to_string(line) + ": " + why + "; row not imported\n";
  ++bad_;
}

// Adds one to the bad rows, however many rows are left.
void RowImport::refuseRest(const std::string& message) {
  err_ << "nvdb: " + message + "\n";
  ++bad_;
}

void RowImport::note(long line, const RowValue& value, const std::string& what) {
  err_ << "nvdb: line " + std::to_string(line) +
              (value.column > 0 ? ", column " + std::to_string(value.column) : std::string()) + " (" +
              std::string(value.columnName) + "): note: " + what + "\n";
}

bool RowImport::add(long line, const std::vector<RowValue>& values, std::string_view numberText) {
  // The values' texts move into the fields; what else StoredValue tells stays in stored_.
  FieldTexts fields;
  std::vector<Cp437Text>& stored = stored_;
  stored.resize(values.size());
  for (size_t v = 0; v < values.size(); ++v) {
    const int f = values[v].field;
    stored[v] = StoredValue(values[v].utf8, layout_.field(f).width);
    // The bytes leave stored here, so the note on a cut value below reads them from fields.
    fields[static_cast<size_t>(f)] = std::move(stored[v].bytes);
  }
  if (fields[1].empty()) {
    refuse(line, std::string("empty ") + layout_.field(1).name);
    return false;
  }
  numberText = Trimmed(numberText);
  int number = 0;
  if (!numberText.empty()) {
    number = ParseNumberColumn(numberText);
    if (number == 0) {
      refuse(line, "RecordNumber " + QuotedText(numberText) + " is no number from 2 to 9999");
      return false;
    }
    // append does not check this: it would point the number's map position at the new slot, and
    // the old record could no longer be reached by its number.
    if (appender_.inUse(number)) {
      refuse(line, "record number " + std::to_string(number) + " is in use");
      return false;
    }
  } else {
    // The ADD command's proposal: the next slot's number; when a typed number
    // already took it, the next free number after it.
    long proposal = appender_.nextSlot();
    while (proposal <= db::LastRecordNumber && appender_.inUse(proposal)) ++proposal;
    // Numbers below the next slot are not tried. With next slot 120, and 120 and 121 in use, the
    // proposal is 122.
    if (proposal > db::LastRecordNumber) {
      refuse(line, "no free number to propose from the next slot up to 9999; give a RecordNumber");
      return false;
    }
    number = static_cast<int>(proposal);
  }
  // Both refusals come before append's first write, so a refused row leaves the files as they
  // were.
  switch (appender_.append(static_cast<int16_t>(number), fields).refusal) {
    case AppendRefusal::NameCannotNameIndex:
      refuse(line, "the name begins with a character that cannot name a letter index file");
      return false;
    case AppendRefusal::DataBaseFull:
      refuse(line, "the data base is full (a slot or an index position would pass 32767)");
      return false;
    case AppendRefusal::None:
      break;
  }
  ++imported_;
  for (size_t v = 0; v < values.size(); ++v) {
    // Each replaced character once a value.
    std::vector<std::string> named;
    for (const Cp437Text::Replacement& r : stored[v].replaced) {
      if (std::find(named.begin(), named.end(), r.original) != named.end()) continue;
      named.push_back(r.original);
      note(line, values[v], Replaced(r.original) + " has no code page 437 form; stored as \"" + r.storedAs + "\"");
    }
    if (stored[v].cut) {
      ++cut_;
      note(line, values[v],
           QuotedText(Trimmed(values[v].utf8)) + " is cut to the field's " +
               std::to_string(layout_.field(values[v].field).width) + " characters; stored as " +
               QuotedText(Cp437ToUtf8(fields[static_cast<size_t>(values[v].field)])));
    }
  }
  // Stored as the ADD command would, but the programs look only in the indexes A to Z.
  if (!IsLetter(fields[1].front())) {
    err_ << "nvdb: line " + std::to_string(line) +
                ": note: the name begins with no letter A to Z, so no listing or name search shows it\n";
  }
  return true;
}

// Two rows stored, one refused and nothing cut give "2 records imported, 1 bad row skipped"; the
// first part stands even at 0.
std::string RowImport::summary() const {
  std::string text = Counted(imported_, "record", "records") + " imported";
  if (bad_ > 0) text += ", " + Counted(bad_, "bad row", "bad rows") + " skipped";
  if (cut_ > 0) text += ", " + Counted(cut_, "value", "values") + " cut";
  return text;
}

}  // namespace nvk::nvdb
