/*
 * Finds a text's place by hashing it and walking the slots from the one its low bits choose, a
 * walk that building and finding must make alike or stored texts would be missed.
 */
#include "nvdb/ident_index.h"

namespace nvk::nvdb {

uint64_t IdentIndex::Hash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // The shift mixes high bits into the low ones that choose the slot.
  return h ^ (h >> 29);
}

IdentIndex::IdentIndex(std::vector<std::string_view> texts) : texts_(std::move(texts)) {
  // At most half the slots fill, so every walk meets an empty one and ends: 9 texts need 18,
  // giving 32 slots.
  size_t size = 16;
  while (size < texts_.size() * 2) size *= 2;
  slots_.assign(size, 0);
  for (size_t t = 0; t < texts_.size(); ++t) {
    const uint64_t hash = Hash(texts_[t]);
    const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
    size_t slot = hash & (size - 1);
    bool there = false;
    for (; slots_[slot] != 0 && !there; slot = (slot + 1) & (size - 1))
      there = (slots_[slot] & 0xFFFFFFFF00000000ull) == tag && texts_[(slots_[slot] & 0xFFFFFFFFu) - 1] == texts_[t];
    if (!there) slots_[slot] = tag | (t + 1);
  }
}

long IdentIndex::find(std::string_view text) const {
  const uint64_t hash = Hash(text);
  const uint64_t tag = hash & 0xFFFFFFFF00000000ull;
  const size_t mask = slots_.size() - 1;
  for (size_t slot = hash & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    if ((slots_[slot] & 0xFFFFFFFF00000000ull) != tag) continue;
    const size_t place = (slots_[slot] & 0xFFFFFFFFu) - 1;
    if (texts_[place] == text) return static_cast<long>(place);
  }
  return -1;
}

}  // namespace nvk::nvdb
