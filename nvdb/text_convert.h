#pragma once
// UTF-8 from the tool's files to the data base's code page 437 bytes (the way
// back, byte for glyph, is Cp437ToUtf8).
#include <string>
#include <string_view>
#include <vector>

namespace nvk::nvdb {

struct Cp437Text {
  std::string bytes;
  // Each character that had no code page 437 form, as it stood (UTF-8), and
  // what it became: its nearest letter or "?".
  struct Replacement {
    std::string original;
    char storedAs;
  };
  std::vector<Replacement> replaced;
};

// UTF-8 to code page 437. A character the code page lacks becomes its nearest
// letter (a letter with its accent dropped) or "?"; so does a byte that is no
// valid UTF-8.
Cp437Text Utf8ToCp437Nearest(std::string_view utf8);

}  // namespace nvk::nvdb
