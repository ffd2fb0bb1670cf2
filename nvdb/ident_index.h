#pragma once
// Texts found by their value: an open-addressing hash table of their places
// in a vector, for the identifiers of the world's airports, looked up once
// for each row of the companion files.
#include <cstdint>
#include <string_view>
#include <vector>

namespace nvk::nvdb {

class IdentIndex {
 public:
  // The texts must outlive the index; of equal texts the first is found.
  explicit IdentIndex(std::vector<std::string_view> texts);
  // The place of the text in the vector; -1 when it is not there.
  long find(std::string_view text) const;

 private:
  static uint64_t Hash(std::string_view text);
  std::vector<std::string_view> texts_;
  // A text's place + 1 in the low half, 0 for an empty slot, and the high
  // half of its hash above, so that a slot of another text is mostly passed
  // over without its text being read. A power of two long.
  std::vector<uint64_t> slots_;
};

}  // namespace nvk::nvdb
