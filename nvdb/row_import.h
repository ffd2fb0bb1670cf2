#pragma once
// What an import does with each row, whatever reads it: the values stored as
// the form stores them, with a note for each value cut to its field's width
// and each character the code page lacks; the record number the row gives or
// the ADD command's proposal; the record appended in the store's order of
// writes (RecordAppender). A bad row is reported and counted, and nothing of
// it is written. Every message is one line on err, "nvdb: line N...", the
// input's text in it quoted (QuotedText), written in one piece.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "nvdb/record_appender.h"
#include "nvdb/text_convert.h"
#include "store/data_base_files.h"

namespace nvk::nvdb {

// One value of a row, for one field.
struct RowValue {
  int field = 0;                // 1 to 20
  long column = 0;              // where the input has it, from 1; 0 for a value made of several
  std::string_view columnName;  // how the input names that column
  std::string_view utf8;        // the value as the input gives it
};

// "1 record", "2 records": the count and the word for it.
std::string Counted(long count, const char* one, const char* many);

class RowImport {
 public:
  // Holds the data base's files open until it is destroyed (RecordAppender).
  RowImport(const DataBaseFiles& files, std::ostream& err);

  // Adds the row read at line: its values (the fields not given stay empty)
  // under the number numberText gives, or the proposal when it is empty.
  // True when the record was written.
  bool add(long line, const std::vector<RowValue>& values, std::string_view numberText);
  // Reports a row that is not imported, and why.
  void refuse(long line, const std::string& why);
  // Reports that the input cannot be read on (the message after "nvdb: "); it
  // counts as one bad row.
  void refuseRest(const std::string& message);

  // The data base's numbers and slots as the records written so far left them.
  const RecordAppender& appender() const { return appender_; }

  long imported() const { return imported_; }
  long bad() const { return bad_; }
  long cut() const { return cut_; }
  // "12 records imported, 1 bad row skipped, 2 values cut": the counts that are not 0 past the first.
  std::string summary() const;

 private:
  void note(long line, const RowValue& value, const std::string& what);

  const RecordLayout& layout_;
  RecordAppender appender_;
  std::ostream& err_;
  long imported_ = 0, bad_ = 0, cut_ = 0;
  std::vector<Cp437Text> stored_;  // the values of the row being added, kept from row to row
};

}  // namespace nvk::nvdb
