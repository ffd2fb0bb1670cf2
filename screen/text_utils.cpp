#include "screen/text_utils.h"

#include <algorithm>

namespace nvk {

namespace {

constexpr uint8_t DropLeading = 1;   // mode bit 0
constexpr uint8_t DropTrailing = 2;  // mode bit 1

// Blank for trimming: every control character as well as the space.
bool IsBlank(char ch) { return static_cast<uint8_t>(ch) <= 32; }

}  // namespace

void TrimBlanks(std::string& text, uint8_t mode, int& newLength) {
  size_t end = text.size();
  if (end == 0 || (mode & (DropLeading | DropTrailing)) == 0) {
    newLength = static_cast<int>(end);
    return;
  }
  if (mode & DropTrailing) {
    while (end > 0 && IsBlank(text[end - 1])) --end;
    if (end == 0) {
      newLength = 0;
      return;
    }
  }
  size_t first = 0;
  if (mode & DropLeading) {
    while (first < end && IsBlank(text[first])) ++first;
    if (first == end) {
      newLength = 0;
      return;
    }
    // Moved in place: the characters behind the kept ones stay as they were.
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(first), text.begin() + static_cast<std::ptrdiff_t>(end),
              text.begin());
  }
  newLength = static_cast<int>(end - first);
}

void FindField(const std::string& text, const std::string& delimiter, int16_t n, int& start, int& length) {
  if (delimiter.empty()) {
    length = -1;
    return;
  }
  if (text.empty()) {
    start = 1;
    length = 0;
    return;
  }
  const char delim = delimiter[0];
  // The field number counts in a byte: 256 is field 0, which no field matches.
  const int wanted = static_cast<uint8_t>(n);
  int field = 1;
  size_t fieldStart = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == delim) {
      if (field == wanted) {
        start = static_cast<int>(fieldStart) + 1;
        length = static_cast<int>(i - fieldStart);
        return;
      }
      ++field;
      fieldStart = i + 1;
    }
  }
  start = static_cast<int>(text.size()) + 1;
  length = 0;
}

bool FileExists(Platform& pc, const std::string& name) {
  // The name arrives ended by a zero character, as the DOS open call wants it.
  const size_t end = name.find_last_not_of('\0');
  return pc.files().exists(end == std::string::npos ? std::string() : name.substr(0, end + 1));
}

char UpperCaseLetter(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

void UpperCaseLetters(std::string& text) {
  for (char& ch : text) ch = UpperCaseLetter(ch);
}

}  // namespace nvk
