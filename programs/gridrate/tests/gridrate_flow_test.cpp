#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"
#include "generator/filling.hpp"
#include "generator/symmetry.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "rater/rating.hpp"
#include "rater/solver_pass.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/solution_count.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid {
namespace {

using testing::CountSolutions;
using testing::GridFromString;

constexpr const char* kSolution = grid::testing::kSampleSolution;

// Runs gridrate to its end with a fixed seed and the given keys.
struct GridrateRun {
  TextScreen screen{25, 80};
  std::string fileName;
  int exitStatus = -1;

  void Go(uint64_t seed, const std::string& keys) {
    ScriptedKeyboard keyboard(keys);
    try {
      RunGridrate(screen, keyboard, seed, fileName);
    } catch (const ProgramEnd& end) {
      exitStatus = end.exitStatus;
    }
  }

  // The 13-character puzzle lines below "puzzle completed", read back as a Grid.
  Grid Puzzle() const {
    Grid grid;
    int r = 0;
    for (int row = 3; row <= 14 && r < 9; ++row) {
      const std::string line = screen.Row(row).substr(0, 13);
      if (line[0] == '-') continue;
      for (int c = 0, col = 1; c < 9; ++c, ++col) {
        if (c % 3 == 0 && c > 0) ++col;
        const char ch = line[static_cast<size_t>(col)];
        grid.cell[r][c] = static_cast<int16_t>(ch == ' ' ? 0 : ch - '0');
      }
      ++r;
    }
    return grid;
  }
};

int FindRow(const TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= screen.rows(); ++row) {
    if (screen.RowTrimmed(row) == text) return row;
  }
  return 0;
}

TEST(GridrateProgress, ZeroOrbitsPerTenthAdvancesEveryOrbitAndStopsAtNinety) {
  TextScreen screen(25, 80);
  RemovalProgress progress;
  for (int i = 1; i <= 8; ++i) {
    AdvanceProgress(screen, progress, 0);
    EXPECT_EQ(screen.RowTrimmed(1), "puzzle  " + std::to_string((i + 1) * 10) + " % completed");
  }
  for (int i = 0; i < 5; ++i) AdvanceProgress(screen, progress, 0);
  EXPECT_EQ(screen.RowTrimmed(1), "puzzle  90 % completed");  // never 100
  EXPECT_EQ(progress.examinedOrbits, 13);
}

TEST(GridrateProgress, TenthsFollowTheExaminedOrbits) {
  TextScreen screen(25, 80);
  screen.PrintText("puzzle  10 % completed");
  RemovalProgress progress;
  for (int i = 1; i <= 3; ++i) AdvanceProgress(screen, progress, 4);
  EXPECT_EQ(screen.RowTrimmed(1), "puzzle  10 % completed");
  AdvanceProgress(screen, progress, 4);  // 4 examined = 4 x 1
  EXPECT_EQ(screen.RowTrimmed(1), "puzzle  20 % completed");
  for (int i = 5; i <= 8; ++i) AdvanceProgress(screen, progress, 4);
  EXPECT_EQ(screen.RowTrimmed(1), "puzzle  30 % completed");
  EXPECT_EQ(progress.nextTenth, 3);
}

TEST(GridrateRefutation, ForcedOrbitGoesAndTheGridIsLeftAsItWas) {
  Grid grid = GridFromString(kSolution);
  CandidateCube cube;
  // With all other givens in place, a removed cell is forced: every other digit clashes.
  RemovedOrbit removed;
  RemoveOrbit(grid, SymmetryType::kHalfTurn, 0, 0, removed);
  const Grid before = grid;
  EXPECT_TRUE(OrbitIsForced(grid, cube, removed));
  EXPECT_EQ(grid, before);
  // An empty board refutes nothing.
  Grid empty;
  removed.count = 2;
  removed.entry[0] = {0, 0, 5};
  removed.entry[1] = {8, 8, 9};
  EXPECT_FALSE(OrbitIsForced(empty, cube, removed));
  EXPECT_EQ(empty, Grid{});
}

TEST(GridrateSweep, AnOrbitPutBackIsTestedAgainFromItsOtherRegionCell) {
  // Under HalfTurn both (0, 4) and (8, 4) lie in the region. On a board holding only
  // those two givens nothing is refuted, so the orbit is put back and tested twice.
  Grid grid;
  grid.cell[0][4] = 3;
  grid.cell[8][4] = 7;
  const Grid before = grid;
  CandidateCube cube;
  TextScreen screen(25, 80);
  RemovalProgress progress;
  progress.fillCount = 2;
  RemovalSweep(screen, grid, cube, SymmetryType::kHalfTurn, progress);
  EXPECT_EQ(progress.examinedOrbits, 2);
  EXPECT_EQ(grid, before);
}

TEST(GridrateSweep, FromAFullBoardEveryOrbitIsExaminedAndSymmetryKept) {
  Grid grid = GridFromString(kSolution);
  CandidateCube cube;
  TextScreen screen(25, 80);
  RemovalProgress progress;
  progress.fillCount = 81;
  RemovalSweep(screen, grid, cube, SymmetryType::kHalfTurn, progress);
  // 41 orbits, all holding givens at the start; 45 region cells, each counted at most once,
  // and a cell emptied through its partner not at all.
  EXPECT_GE(progress.examinedOrbits, 41);
  EXPECT_LE(progress.examinedOrbits, 45);
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      EXPECT_EQ(grid.cell[r][c] == 0, grid.cell[8 - r][8 - c] == 0) << r << "," << c;
    }
  }
  EXPECT_EQ(CountSolutions(grid), 1);
}

TEST(GridrateThin, EasyFullSymmetryPuzzleRelaxesTwice) {
  Grid grid = GridFromString(kSolution);
  CandidateCube cube;
  TextScreen screen(25, 80);
  RemovalProgress progress;
  progress.fillCount = 81;
  Random random(7);
  const ThinOutcome outcome =
      ThinAndRate(screen, grid, cube, SymmetryType::kFullSymmetry, progress, random);
  ASSERT_GE(outcome.rating, 1);
  // Relaxed while easy with at least 26 givens: 6 -> 5/3/2 -> 0/1/4 at most.
  EXPECT_LE(outcome.sweeps, 3);
  if (outcome.sweeps == 3) {
    const SymmetryType t = outcome.type;
    EXPECT_TRUE(t == SymmetryType::kHalfTurn || t == SymmetryType::kLeftRightMirror ||
                t == SymmetryType::kAntiDiagonalMirror);
  }
  EXPECT_EQ(progress.fillCount, [&] {
    int givens = 0;
    for (auto& row : grid.cell) {
      for (int16_t d : row) givens += d != 0 ? 1 : 0;
    }
    return givens;
  }());
}

// After the last sweep no orbit left in the region could go: each was tested and kept, and
// removing further givens only makes a refutation harder.
TEST(GridrateThin, EveryOrbitLeftIsNeeded) {
  const auto levelOne = [](CandidateCube& c) {
    int16_t steps = 0;
    SolverPass(c, 1, steps);
  };
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Random random(seed);
    Grid grid;
    CandidateCube cube;
    FillOutcome fill;
    do {
      fill = FirstRandomFill(grid, cube, random, levelOne);
    } while (!fill.complete);
    TextScreen screen(25, 80);
    RemovalProgress progress;
    progress.fillCount = fill.visitedCells;
    const ThinOutcome outcome = ThinAndRate(screen, grid, cube, fill.type, progress, random);
    if (outcome.rating == 0) continue;
    for (int c = 0; c < 9; ++c) {
      for (int r = 0; r < 9; ++r) {
        if (!InRegion(outcome.type, r, c) || grid.cell[r][c] == 0) continue;
        Grid thinned = grid;
        RemovedOrbit removed;
        RemoveOrbit(thinned, outcome.type, r, c, removed);
        EXPECT_FALSE(OrbitIsForced(thinned, cube, removed)) << r << "," << c;
      }
    }
  }
}

// Whole runs with fixed seeds: what the user sees, and what is saved.
TEST(GridrateFlow, WholeRunsShowASymmetricForcedUniquePuzzleAndItsRating) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    GridrateRun run;
    run.Go(seed, "n");
    EXPECT_EQ(run.exitStatus, 0);
    const int title = FindRow(run.screen, "puzzle completed");
    ASSERT_GT(title, 0);
    EXPECT_EQ(run.screen.RowTrimmed(title + 1), "-------------");
    const Grid puzzle = run.Puzzle();
    EXPECT_EQ(CountSolutions(puzzle), 1);
    // Every type keeps a half turn, a left-right mirror or an anti-diagonal mirror, so
    // the final givens are symmetric under at least one of them.
    const auto symmetricUnder = [&](CellMap map) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          const Cell m = MapCell(map, Cell{r, c});
          if ((puzzle.cell[r][c] == 0) != (puzzle.cell[m.row][m.column] == 0)) return false;
        }
      }
      return true;
    };
    EXPECT_TRUE(symmetricUnder(CellMap::kHalfTurn) || symmetricUnder(CellMap::kMirrorLeft) ||
                symmetricUnder(CellMap::kAntiDiagonal));
    // Re-rating the printed givens gives the printed rating and step count.
    CandidateCube cube;
    RatingRun fresh;
    const int16_t rating = RatePuzzle(puzzle, cube, fresh);
    ASSERT_GE(rating, 1);
    TextScreen expected(25, 80);
    PrintRating(expected, rating, fresh.stepCount);
    const int ratingRow = title + 14;
    EXPECT_EQ(run.screen.RowTrimmed(ratingRow), expected.RowTrimmed(1));
    if (rating == 1) {
      EXPECT_EQ(run.screen.RowTrimmed(ratingRow + 1), expected.RowTrimmed(2));
    }
    const int question = FindRow(run.screen, "do you want to save this?");
    EXPECT_EQ(question, ratingRow + (rating == 1 ? 2 : 1));
  }
}

using GridrateSave = testing::InTempFolder;

TEST_F(GridrateSave, SavesThePrintedPuzzleWithoutATrailer) {
  GridrateRun shown;
  shown.Go(3, "n");
  GridrateRun run;  // the same seed gives the same puzzle; this time it is saved
  run.Go(3,
         "y"
         "rated\r");
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.fileName, "rated.txt");
  std::ifstream in("rated.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.size(), 861u);
  Grid saved;
  ReadPuzzleFile("rated.txt", saved);
  EXPECT_EQ(saved, shown.Puzzle());
  EXPECT_EQ(run.screen.RowTrimmed(25), "");  // one empty line per grid line echoed
}

}  // namespace
}  // namespace grid
