// Saves two different puzzles in turn over the same name, for ever, so that a test can
// kill it at any moment of a save. Says "r" on standard output once it is running.
#include <unistd.h>

#include "common/model.hpp"
#include "common/puzzle_file.hpp"
#include "tests/e2e/reliability_puzzles.hpp"

int main() {
  const grid::Grid puzzle = grid::e2e::SaverPuzzle();
  const grid::Grid solution = grid::e2e::SaverSolution();
  if (write(STDOUT_FILENO, "r", 1) != 1) return 1;
  for (;;) {
    grid::WritePuzzleFile(grid::e2e::kSaverFile, puzzle);
    grid::WritePuzzleFile(grid::e2e::kSaverFile, solution, 5);
  }
}
