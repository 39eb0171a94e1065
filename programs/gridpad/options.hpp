#pragma once

#include <optional>
#include <string>
#include <variant>

#include "common/model.hpp"
#include "programs/gridpad/open_puzzle.hpp"

namespace grid {

struct GridpadOptions {
  std::optional<PuzzleArgument> puzzle;  // FILE[:N]: opened without the load question
  std::optional<std::string> snapshot;   // --snapshot OUT.png: draw, write, end
  int scale = 2;
  std::string keys;
};

// The options, or the status to end with at once (--help, --version, a usage error).
std::variant<GridpadOptions, int> ParseGridpadOptions(int argc, const char* const* argv);

// What happens before any window opens. The named puzzle is read, or one line on
// standard error says why not and the status is 65 (no such puzzle) or 66 (a file that
// cannot be read). With --snapshot the picture is written and the status is 0 (1 when it
// cannot be written). Otherwise the puzzle is left in `opened` for the window, and there
// is no status.
std::optional<int> OpenFromCommandLine(const GridpadOptions& options, std::optional<Grid>& opened);

}  // namespace grid
