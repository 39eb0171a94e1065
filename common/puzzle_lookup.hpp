#pragma once

#include <string>

#include "common/model.hpp"
#include "common/puzzle_formats.hpp"

namespace grid {

// The n-th good puzzle (counting from 1, bad records not counted) of a named file in any
// of the formats PuzzleReader reads. Only regular files are read, so a pipe or a device
// given by name can neither block nor run for ever.
struct PuzzleLookup {
  enum class Outcome { kFound, kCannotRead, kNoSuchPuzzle };
  Outcome outcome = Outcome::kNoSuchPuzzle;
  Grid grid;
  // Without a line end: for kCannotRead why ("FILE: No such file or directory"), for
  // kNoSuchPuzzle the first bad record ("FILE:LINE: ...") or how many puzzles there were.
  std::string message;
};
PuzzleLookup FindPuzzle(const std::string& name, long long n, DigitCheck check);

// gridpad's load dialog: the first puzzle of a file that is not the suite's own file as
// the suite writes it (CR LF lines, the rich-text header first); false when the file is
// the suite's own, cannot be read, or holds no puzzle, and the dialog's own reader then
// takes it exactly as before.
bool ReadPuzzleInOtherFormat(const std::string& name, Grid& grid);

}  // namespace grid
