/*
 * Turns a 1-based character position into a number parse that yields 0 instead of failing.
 */
#include "screen/clock_fields.h"

#include <charconv>

namespace nvk {

int NumberAt(std::string_view text, size_t position) {
  if (position < 1 || position > text.size()) return 0;
  const std::string_view rest = text.substr(position - 1);
  int value = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), value);
  return value;
}

}  // namespace nvk
