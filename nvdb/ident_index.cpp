#include "nvdb/ident_index.h"

namespace nvk::nvdb {

uint64_t IdentIndex::Hash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h ^ (h >> 29);
}

IdentIndex::IdentIndex(std::vector<std::string_view> texts) : texts_(std::move(texts)) {
  size_t size = 16;
  while (size < texts_.size() * 2) size *= 2;
  slots_.assign(size, 0);
  for (size_t t = 0; t < texts_.size(); ++t) {
    size_t slot = Hash(texts_[t]) & (size - 1);
    bool there = false;
    while (slots_[slot] != 0 && !there) {
      there = texts_[slots_[slot] - 1] == texts_[t];
      slot = (slot + 1) & (size - 1);
    }
    if (!there) slots_[slot] = static_cast<uint32_t>(t + 1);
  }
}

long IdentIndex::find(std::string_view text) const {
  const size_t mask = slots_.size() - 1;
  for (size_t slot = Hash(text) & mask; slots_[slot] != 0; slot = (slot + 1) & mask)
    if (texts_[slots_[slot] - 1] == text) return static_cast<long>(slots_[slot]) - 1;
  return -1;
}

}  // namespace nvk::nvdb
