/*
 * Turns UTF-8 text into one quoted JSON string in a single pass over its bytes, without checking
 * that they are valid UTF-8.
 */
#include "nvdb/json_writer.h"

#include <cstdio>

namespace nvk::nvdb {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    // Unsigned, so that where char is signed the bytes from 0x80 up do not count as below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace nvk::nvdb
