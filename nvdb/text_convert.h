#pragma once
// UTF-8 from the tool's files to the data base's code page 437 bytes (the way
// back, byte for glyph, is Cp437ToUtf8), and text from the input quoted for
// a message.
#include <optional>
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
  bool cut = false;  // longer than its field: cut to the width (StoredValue)
};

// UTF-8 to code page 437. A character the code page lacks becomes its nearest
// letter (a letter with its accent dropped) or "?"; so does a byte that is no
// valid UTF-8.
Cp437Text Utf8ToCp437Nearest(std::string_view utf8);

// The UTF-8 sequence at text[at]: its code point, at moved past it. Nothing for
// a byte that begins no valid sequence (an overlong form, a surrogate, a
// sequence cut short, a stray continuation byte); at then moves past that one byte.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& at);

// Text taken from the input, in double quotes, fit to be shown on a terminal:
// control characters (C0, DEL and the C1 range), bytes that are no UTF-8, the
// quote and the backslash are escaped (\t, \n, \r, \", \\, otherwise \xHH for
// each byte), every other character stays as it is. "\e]2;x\a" gives
// "\"\\x1b]2;x\\x07\"".
std::string QuotedText(std::string_view text);

}  // namespace nvk::nvdb
