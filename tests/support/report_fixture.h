#pragma once
// An App on the headless platform for the report tests, with helpers to put
// a record into CurrentRecord and to read the printed output line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/app.h"
#include "screen/platform/headless.h"
#include "screen/platform/runtime_error.h"

namespace nvk {

// A printer port that fails the writes numbered first to last (1-based) with
// a device error and takes the others.
class FlakyPrinterPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void failWrites(int first, int last, int code) {
    first_ = first;
    last_ = last;
    code_ = code;
  }
  void printerWrite(int port, const std::string& bytes) override {
    ++writes;
    if (writes >= first_ && writes <= last_) throw RuntimeError(code_);
    HeadlessPlatform::printerWrite(port, bytes);
  }
  int writes = 0;

 private:
  int first_ = 0, last_ = -1, code_ = 0;
};

// The record's fields blank filled to their widths, as a read leaves them.
inline void SetRecord(App& app, int16_t number, const std::vector<std::pair<int, std::string>>& fields) {
  RecordState& r = app.store.CurrentRecord;
  r.RecordNumber = number;
  for (int f = 1; f <= FieldCount; ++f) r.RecordFields[static_cast<size_t>(f)] = std::string(static_cast<size_t>(app.program.record->field(f).width), ' ');
  for (const auto& [field, value] : fields) {
    std::string v = value;
    v.resize(static_cast<size_t>(app.program.record->field(field).width), ' ');
    r.RecordFields[static_cast<size_t>(field)] = v;
  }
}

// Printed bytes split at every carriage return and line feed; the text after
// the last line end, if any, is the last element.
inline std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(bytes.substr(at, end - at));
  if (at < bytes.size()) lines.push_back(bytes.substr(at));
  return lines;
}

inline std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace nvk
