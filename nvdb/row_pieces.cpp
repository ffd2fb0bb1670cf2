/*
 * Picks the byte offsets at which a regular file can be split so that its pieces can be read at
 * once. The number of pieces is settled first, then one window is read at each even share and
 * searched for a row's beginning. A file that cannot be opened or read gives a shorter or empty
 * list, not an error.
 */
#include "nvdb/row_pieces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace nvk::nvdb {

std::vector<uint64_t> RowPieceStarts(const std::string& path, size_t mostPieces, uint64_t leastPiece) {
  std::vector<uint64_t> starts;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return starts;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return starts;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  // 10 MB in pieces of at least 4 MB gives 2, so one start is sought, from 5 MB on; 0 or 1 leaves
  // the list empty.
  const size_t count = static_cast<size_t>(std::min<uint64_t>(mostPieces, size / std::max<uint64_t>(1, leastPiece)));
  constexpr size_t Window = 64 * 1024;
  std::string window(Window, '\0');
  for (size_t k = 1; k < count; ++k) {
    const uint64_t from = size * k / count;
    ssize_t got = 0;
    do got = ::pread(fd, window.data(), Window, static_cast<off_t>(from));
    while (got < 0 && errno == EINTR);
    uint64_t start = 0;
    // The byte after the line feed must be in the window too, so a line feed in its last byte does
    // not count. A failed read (-1) skips the loop.
    for (ssize_t i = 0; i + 1 < got && start == 0; ++i)
      if (window[static_cast<size_t>(i)] == '\n' && window[static_cast<size_t>(i) + 1] != '\n' &&
          window[static_cast<size_t>(i) + 1] != '\r')
        start = from + static_cast<uint64_t>(i) + 1;
    // Shares shorter than the window overlap and can find the same place twice; the starts must
    // strictly rise.
    if (start == 0 || (!starts.empty() && start <= starts.back())) break;
    starts.push_back(start);
  }
  ::close(fd);
  return starts;
}

}  // namespace nvk::nvdb
