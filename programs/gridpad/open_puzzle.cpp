/*
 * Splits a command-line name into a file and a puzzle number, asking the file system about the
 * whole name before it looks for a colon.
 */
#include "programs/gridpad/open_puzzle.hpp"

#include <sys/stat.h>

namespace grid {

std::optional<PuzzleArgument> ParsePuzzleArgument(const std::string& text) {
  struct stat info {};
  if (text.empty()) return std::nullopt;
  if (::stat(text.c_str(), &info) == 0) return PuzzleArgument{text, 1};
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    return PuzzleArgument{text, 1};
  }
  long long n = 0;
  for (std::size_t i = colon + 1; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return PuzzleArgument{text, 1};
    // Tested before the multiplication, so n stays below 10^13 + 10 and cannot overflow.
    if (n > 1'000'000'000'000LL) return std::nullopt;
    n = 10 * n + (ch - '0');
  }
  if (n == 0) return std::nullopt;
  return PuzzleArgument{text.substr(0, colon), n};
}

}  // namespace grid
