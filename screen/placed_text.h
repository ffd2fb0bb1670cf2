#pragma once
// A screen text at a fixed place (row or column 0 where the place is implied).
#include <string>

namespace nvk {

struct PlacedText {
  int row = 0;
  int col = 0;
  std::string text;
};

}  // namespace nvk
