#pragma once
// Where a file of CSV rows may be cut, to read its pieces at once: each
// place just after a line feed that a row begins at (no CR or LF follows),
// the first such place after an even share of the file. A place found so may
// still lie inside a quoted field that holds line breaks: the reader of the
// piece before it tells, as its last row does not end there.
#include <cstdint>
#include <string>
#include <vector>

namespace nvk::nvdb {

// Where pieces 2 on begin, of at most mostPieces pieces of leastPiece bytes
// or more each (fewer where a share's first 64 KB hold no such place);
// nothing for what is no regular file, or one too small to cut.
std::vector<uint64_t> RowPieceStarts(const std::string& path, size_t mostPieces, uint64_t leastPiece);

}  // namespace nvk::nvdb
