/*
 * Trims a string in place through TrimBlanks.
 */
#include "screen/stripblk/stripblk.h"

#include "screen/text_utils.h"

namespace nvk {

void STRIPBLK(std::string& text) {
  if (text.size() < 2) return;
  constexpr uint8_t BothEnds = 3;
  int newLength = 0;
  TrimBlanks(text, BothEnds, newLength);
  // TrimBlanks leaves the size unchanged, so the stale tail is cut here.
  text.resize(static_cast<size_t>(newLength));
}

}  // namespace nvk
