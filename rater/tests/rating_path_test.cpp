#include "rater/rating_path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/corpus_lines.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/sample_grids.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using testing::GridFromString;

std::vector<std::string> CorpusPuzzles() {
  return testing::CorpusPuzzles(GRID_TEST_DATA_DIR);
}

// Replays the path from the givens, checking every change against the solution; returns
// the cube it ends with.
CandidateCube Replay(const Grid& givens, const Grid& solution, const SolvingPath& path) {
  CandidateCube cube;
  ApplyGivens(givens, cube);
  for (const PathFinding& finding : path.findings) {
    for (const PathChange& change : finding.changes) {
      const int truth = solution.cell[change.row][change.column];
      if (change.placed) {
        EXPECT_EQ(change.digit, truth) << "pass " << finding.pass << ": " << ChangeText(change);
      } else {
        EXPECT_NE(change.digit, truth) << "pass " << finding.pass << ": " << ChangeText(change);
      }
      ApplyChange(cube, change);
    }
  }
  return cube;
}

TEST(RatingPath, EveryCorpusPathIsAProofOfItsRating) {
  const std::vector<std::string> puzzles = CorpusPuzzles();
  ASSERT_GE(puzzles.size(), 250u);
  int unrated = 0;
  for (const std::string& text : puzzles) {
    SCOPED_TRACE(text);
    const Grid givens = GridFromString(text);
    CandidateCube plain;
    RatingRun plainRun;
    const int16_t rating = RateForRater(givens, plain, plainRun);
    CandidateCube cube;
    RatingRun run;
    SolvingPath path;
    ASSERT_EQ(RatePuzzleWithPath(givens, cube, run, path), rating);
    EXPECT_EQ(run.stepCount, plainRun.stepCount);
    EXPECT_EQ(cube, plain);

    const CandidateCube replayed = Replay(givens, testing::SolveGrid(givens), path);
    EXPECT_EQ(replayed, cube);
    EXPECT_EQ(IsSolved(replayed), rating != kRatingFailed);
    EXPECT_EQ(path.profile.finishedLevel, rating);
    unrated += rating == kRatingFailed ? 1 : 0;
  }
  EXPECT_GT(unrated, 0) << "the corpora should hold puzzles level 4 cannot finish";
}

TEST(RatingPath, ProfileCountsTheFindingsAndNamesTheHardestRule) {
  const Grid givens = GridFromString(testing::kSamplePuzzle);
  CandidateCube cube;
  RatingRun run;
  SolvingPath path;
  ASSERT_EQ(RatePuzzleWithPath(givens, cube, run, path), 1);
  // Singles alone: every open cell is placed once, and nothing else is cleared.
  const TechniqueProfile& profile = path.profile;
  const RuleTally hidden = profile.tally[static_cast<size_t>(PassRule::kHiddenSingles)];
  const RuleTally naked = profile.tally[static_cast<size_t>(PassRule::kNakedSingles)];
  EXPECT_EQ(hidden.placements + naked.placements, 81 - 30);
  EXPECT_EQ(hidden.clearings + naked.clearings, 0);
  EXPECT_TRUE(profile.anyChange);
  EXPECT_TRUE(profile.hardest == PassRule::kHiddenSingles ||
              profile.hardest == PassRule::kNakedSingles);
  EXPECT_EQ(profile.finishedLevel, 1);
  // The passes that placed are the step count, and they are numbered in order.
  int lastPass = 0;
  for (const PathFinding& f : path.findings) {
    EXPECT_GE(f.pass, lastPass);
    lastPass = f.pass;
    EXPECT_EQ(f.level, 1);
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_TRUE(f.changes[0].placed);
  }
  EXPECT_EQ(lastPass, run.stepCount);
}

}  // namespace
}  // namespace grid
