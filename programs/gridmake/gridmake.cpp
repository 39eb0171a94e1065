#include "programs/gridmake/gridmake.hpp"

#include "common/dialogs.hpp"
#include "generator/filling.hpp"
#include "generator/generator_pass.hpp"
#include "generator/singles_fill.hpp"
#include "generator/singles_refill.hpp"

namespace grid {

namespace {

// The pass while filling: singles only, whatever the level.
void FillingPass(CandidateCube& cube) {
  GeneratorPass(cube, 1, true);
}

bool Accepted(const Difficulty& difficulty, int rating) {
  return rating == difficulty.targetLevel || rating == difficulty.alternateA ||
         rating == difficulty.alternateB;
}

void PrintMenu(TextScreen& screen) {
  screen.ClearScreen();
  for (std::string_view line : kMenuLines) {
    screen.PrintText(line);
    screen.EndLine();
  }
}

// Waits for "1" to "4"; every other key is dropped without echo.
int WaitForMenuKey(Keyboard& keyboard) {
  for (;;) {
    const std::string key = keyboard.WaitKey();
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') return key[0] - '0';
  }
}

void CopySolution(const CandidateCube& cube, Grid& solution) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) solution.cell[r][c] = cube.assigned[r][c];
  }
}

}  // namespace

Difficulty DifficultyForKey(int key) {
  switch (key) {
    case 1:
      return {1, 1, 1, 1};
    case 2:
      return {2, 2, 2, 2};
    case 3:
      return {3, 5, 4, 5};
    default:
      return {4, 5, 4, 4};
  }
}

GeneratedPuzzle MakePuzzle(TextScreen& screen, Random& random, int key, GeneratorRun& run) {
  Difficulty difficulty = DifficultyForKey(key);
  GeneratedPuzzle puzzle;
  CandidateCube cube;

  // The first attempt, started over after a dead end with a new type. A rated puzzle is
  // solved at the removal level by construction; one the solver could not rate at all
  // (which no complete fill should give) is treated the same way, since its cube would
  // not hold a solution to refill from.
  for (;;) {
    screen.ClearScreen();
    screen.PrintText(kCreatingPuzzle);
    const FillOutcome fill = FirstRandomFillBySingles(puzzle.grid, cube, random, FillingPass);
    if (!fill.complete) continue;
    puzzle.type = fill.type;
    RemoveGivens(puzzle.grid, cube, puzzle.type, difficulty.digLevel, random, run.check,
                 &run.known);
    puzzle.rating = RatePuzzle(puzzle.grid, cube);
    if (puzzle.rating != 0) break;
  }
  if (difficulty.targetLevel == 4) difficulty.targetLevel = puzzle.rating;
  Grid solution;
  CopySolution(cube, solution);

  // Retries: the same solution under a new type, until the rating fits.
  while (!Accepted(difficulty, puzzle.rating)) {
    if (run.retryCount == kRetriesPerDot) {
      screen.PrintText(".");
      run.retryCount = 0;
    }
    const FillOutcome fill = RefillBySingles(puzzle.grid, cube, solution, random);
    puzzle.type = fill.type;
    RemoveGivens(puzzle.grid, cube, puzzle.type, difficulty.digLevel, random, run.check,
                 &run.known);
    puzzle.rating = RatePuzzle(puzzle.grid, cube);
    ++run.retryCount;
  }
  return puzzle;
}

void ShowPuzzle(TextScreen& screen, const Grid& grid, int rating) {
  screen.EndLine();
  screen.PrintText(kGridBorder);
  screen.EndLine();
  for (int r = 0; r < 9; ++r) {
    std::string line = "|";
    for (int c = 0; c < 9; ++c) {
      const int d = grid(r, c);
      line += d == 0 ? ' ' : static_cast<char>('0' + d);
      if (c % 3 == 2) line += '|';
    }
    screen.PrintText(line);
    screen.EndLine();
    if (r % 3 == 2) {
      screen.PrintText(kGridBorder);
      screen.EndLine();
    }
  }
  screen.EndLine();
  screen.PrintText(std::string(kRatingLabel) + std::string(static_cast<size_t>(rating), '*'));
  screen.EndLine();
}

void SeedRandomFromClock(Random& random) {
  SeedFromClock(random);
}

void RunGridmake(TextScreen& screen, Keyboard& keyboard, Random& random, std::string& fileName,
                 const SeedStep& seed) {
  PrintMenu(screen);
  const int key = WaitForMenuKey(keyboard);
  seed(random);
  GeneratorRun run;
  const GeneratedPuzzle puzzle = MakePuzzle(screen, random, key, run);
  ShowPuzzle(screen, puzzle.grid, puzzle.rating);
  SaveDialog(screen, keyboard, fileName, puzzle.grid, SaveEcho::kEmptyLinePerRow, puzzle.rating);
}

}  // namespace grid
