// Seeded soak runs of gridmake's generation for each menu key. Every puzzle must have
// exactly one solution (by an independent backtracking counter), givens symmetric under
// the type the generation ended with, the rating that a fresh rating of its givens gives
// and that its key accepts, and a saved file that reads back into the same grid. The test
// suite makes a few hundred puzzles per key; `make soak` makes 10,000 in a release build
// (GRID_SOAK_COUNT, GRID_SOAK_SEED).
#include <gtest/gtest.h>

#include <string>

#include "common/model.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/text_screen.hpp"
#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"
#include "generator/removal.hpp"
#include "programs/gridmake/gridmake.hpp"
#include "tests/soak/soak_properties.hpp"
#include "tests/soak/soak_save.hpp"
#include "tests/support/scripted_keyboard.hpp"
#include "tests/support/solution_count.hpp"
#include "tests/support/temp_folder.hpp"

namespace grid::soak {
namespace {

// Stops a soak at the first few failures rather than flooding the log.
constexpr int kFailuresShown = 5;

uint64_t GridmakeSeed(int key, int i) {
  return SoakSeed() + static_cast<uint64_t>(key) * 1000003u + static_cast<uint64_t>(i);
}

bool KeyAccepts(int key, int rating) {
  switch (key) {
    case 1:
      return rating == 1;
    case 2:
      return rating == 2;
    case 3:
      return rating >= 3 && rating <= 5;
    default:
      return rating >= 1 && rating <= 5;
  }
}

// The first property a generated puzzle breaks, or an empty text.
std::string GridmakeProblem(int key, const GeneratedPuzzle& puzzle) {
  if (grid::testing::CountSolutions(puzzle.grid, 2) != 1) return "not exactly one solution";
  const std::string asymmetric = AsymmetricCell(puzzle.grid, puzzle.type);
  if (!asymmetric.empty())
    return "not symmetric under type " + std::to_string(static_cast<int>(puzzle.type)) + " at " +
           asymmetric;
  CandidateCube cube;
  const int fresh = RateForGenerator(puzzle.grid, cube);
  if (fresh != puzzle.rating)
    return "shown rating " + std::to_string(puzzle.rating) + ", fresh rating " +
           std::to_string(fresh);
  if (!IsSolved(cube)) return "the rating leaves the puzzle unsolved";
  if (!KeyAccepts(key, puzzle.rating))
    return "rating " + std::to_string(puzzle.rating) + " is not one the key accepts";
  return SaveProblem(puzzle.grid, puzzle.rating);
}

class GridmakeSoak : public grid::testing::InTempFolder,
                     public ::testing::WithParamInterface<int> {};

TEST_P(GridmakeSoak, PuzzlesAreUniqueSymmetricRatedAsShownAndSaved) {
  const int key = GetParam();
  const int count = SoakCount(300);
  int failures = 0;
  for (int i = 0; i < count && failures < kFailuresShown; ++i) {
    const uint64_t seed = GridmakeSeed(key, i);
    Random random(seed);
    TextScreen screen(25, 80);
    GeneratorRun run;
    const GeneratedPuzzle puzzle = MakePuzzle(screen, random, key, run);
    const std::string problem = GridmakeProblem(key, puzzle);
    EXPECT_EQ(problem, "") << "seed " << seed << ": " << GridText(puzzle.grid);
    if (!problem.empty()) ++failures;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, GridmakeSoak, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Key" + std::to_string(param.param);
                         });

uint64_t gFlowSeed = 0;

// The whole flow, on the same seeds, saves exactly the puzzle MakePuzzle makes, so the
// properties above hold for what a user gets.
TEST_P(GridmakeSoak, TheWholeFlowSavesThePuzzleOfItsSeed) {
  const int key = GetParam();
  const int count = SoakCount(300) / 20 + 1;
  for (int i = 0; i < count; ++i) {
    gFlowSeed = GridmakeSeed(key, i);
    SCOPED_TRACE("seed " + std::to_string(gFlowSeed));
    Random expectedRandom(gFlowSeed);
    TextScreen expectedScreen(25, 80);
    GeneratorRun run;
    const GeneratedPuzzle puzzle = MakePuzzle(expectedScreen, expectedRandom, key, run);

    TextScreen screen(25, 80);
    ScriptedKeyboard keyboard(std::to_string(key) + "yflow\r");
    std::string fileName;
    const int status = RunProgram(
        "gridmake", [&] { RunGridmake(screen, keyboard, gFlowSeed, fileName); },
        [](const RunTimeError&) { EndProgram(1); });
    ASSERT_EQ(status, 0);
    EXPECT_EQ(grid::testing::ReadBytes("flow.txt").size(), SavedSize(puzzle.rating));
    Grid saved;
    ReadPuzzleFile("flow.txt", saved);
    EXPECT_EQ(GridText(saved), GridText(puzzle.grid));
  }
}

}  // namespace
}  // namespace grid::soak
