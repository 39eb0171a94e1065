#include "programs/gridmake/gridmake.hpp"

#include "common/dialogs.hpp"
#include "generator/filling.hpp"
#include "generator/generator_pass.hpp"
#include "generator/singles_fill.hpp"
#include "generator/singles_refill.hpp"

namespace grid {

namespace {

constexpr GeneratorFillPass FillingPass{};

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

// Removal at the dig level. A chosen type stays: one pass, no relaxation.
void Remove(GeneratedPuzzle& puzzle, CandidateCube& cube, int level, Random& random,
            GeneratorRun& run, SymmetryChoice symmetry) {
  if (symmetry)
    RemovalPass(puzzle.grid, cube, puzzle.type, level, run.check, &run.known, &run.path);
  else
    RemoveGivens(puzzle.grid, cube, puzzle.type, level, random, run.check, &run.known, &run.path);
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

GeneratedPuzzle MakePuzzle(TextScreen& screen, Random& random, int key, GeneratorRun& run,
                           SymmetryChoice symmetry) {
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
    const FillOutcome fill =
        FirstRandomFillBySingles(puzzle.grid, cube, random, FillingPass, symmetry, &run.path);
    if (!fill.complete) continue;
    puzzle.type = fill.type;
    Remove(puzzle, cube, difficulty.digLevel, random, run, symmetry);
    puzzle.rating = RateForGenerator(puzzle.grid, cube, &run.path);
    if (puzzle.rating != 0) break;
  }
  if (difficulty.targetLevel == 4) difficulty.targetLevel = puzzle.rating;
  CopyAssigned(cube, puzzle.solution);

  // Retries: the same solution under a new type, until the rating fits.
  while (!Accepted(difficulty, puzzle.rating)) {
    if (run.retryCount == kRetriesPerDot) {
      screen.PrintText(".");
      run.retryCount = 0;
    }
    const FillOutcome fill = RefillBySingles(puzzle.grid, cube, puzzle.solution, random, symmetry);
    // The refills record no path (keeping one cost them more than it saved): the removal
    // tests after a refill load their givens afresh.
    StartPath(run.path);
    puzzle.type = fill.type;
    Remove(puzzle, cube, difficulty.digLevel, random, run, symmetry);
    puzzle.rating = RateForGenerator(puzzle.grid, cube, &run.path);
    ++run.retryCount;
    ++puzzle.retries;
  }
  return puzzle;
}

void ShowPuzzle(TextScreen& screen, const Grid& grid, int rating) {
  screen.EndLine();
  PrintTextGrid(screen, grid);
  screen.EndLine();
  screen.PrintText(std::string(kRatingLabel) + std::string(static_cast<size_t>(rating), '*'));
  screen.EndLine();
}

void RunGridmake(TextScreen& screen, Keyboard& keyboard, uint64_t seed, std::string& fileName,
                 std::optional<int> key, SymmetryChoice symmetry) {
  if (!key) {
    PrintMenu(screen);
    key = WaitForMenuKey(keyboard);
  }
  Random random(seed);
  GeneratorRun run;
  const GeneratedPuzzle puzzle = MakePuzzle(screen, random, *key, run, symmetry);
  ShowPuzzle(screen, puzzle.grid, puzzle.rating);
  SaveDialog(screen, keyboard, fileName, puzzle.grid, SaveEcho::kEmptyLinePerRow, puzzle.rating);
}

}  // namespace grid
