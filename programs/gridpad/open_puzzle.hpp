#pragma once

#include <optional>
#include <string>

namespace grid {

// A puzzle named on the command line: FILE, or FILE:N for its N-th puzzle (from 1).
struct PuzzleArgument {
  std::string file;
  long long n = 1;
};

// A name that exists as it stands is taken whole, so a file whose name ends in ":2" is
// still found; otherwise a trailing ":N" picks the puzzle. Nothing for ":0", an empty
// name or a number too large.
std::optional<PuzzleArgument> ParsePuzzleArgument(const std::string& text);

}  // namespace grid
