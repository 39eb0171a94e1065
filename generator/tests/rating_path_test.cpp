#include "generator/rating_path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "generator/removal.hpp"
#include "tests/support/corpus_lines.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/finding_check.hpp"
#include "tests/support/solution_count.hpp"

namespace grid {
namespace {

using testing::GridFromString;

std::vector<std::string> CorpusPuzzles() {
  return testing::CorpusPuzzles(GRID_TEST_DATA_DIR);
}

// The generator's findings form the patterns they name, as the rater's do; its own rules
// (the plain swordfish among them) must show up in the corpora.
TEST(GeneratedRatingPath, EveryFindingFormsThePatternItNames) {
  const PassRule expected[] = {
      PassRule::kPointing, PassRule::kClaiming,     PassRule::kHiddenPair,  PassRule::kNakedPair,
      PassRule::kXWing,    PassRule::kHiddenTriple, PassRule::kNakedTriple, PassRule::kSwordfish,
  };
  int seen[kPassRuleCount] = {};
  for (const std::string& text : CorpusPuzzles()) {
    SCOPED_TRACE(text);
    const Grid givens = GridFromString(text);
    CandidateCube cube;
    SolvingPath path;
    RateGeneratedWithPath(givens, cube, path);
    testing::ReplayCheckingPatterns(givens, path, seen);
  }
  for (const PassRule rule : expected)
    EXPECT_GT(seen[static_cast<int>(rule)], 0) << PassRuleName(rule);
}

// gridmake's rating path replays as a proof: every placement is the solution's digit, no
// clearing takes the solution's digit, and the replay ends as the rating ends, solved
// exactly when it gave stars.
TEST(GeneratedRatingPath, EveryCorpusPathIsAProofOfItsRating) {
  const std::vector<std::string> puzzles = CorpusPuzzles();
  ASSERT_GE(puzzles.size(), 250u);
  int seen[6] = {};
  for (const std::string& text : puzzles) {
    SCOPED_TRACE(text);
    const Grid givens = GridFromString(text);
    CandidateCube plain;
    const int stars = RateForGenerator(givens, plain);
    CandidateCube cube;
    SolvingPath path;
    ASSERT_EQ(RateGeneratedWithPath(givens, cube, path), stars);
    EXPECT_EQ(cube, plain);

    const Grid solution = testing::SolveGrid(givens);
    CandidateCube replayed;
    ApplyGivens(givens, replayed);
    for (const PathFinding& finding : path.findings) {
      EXPECT_GE(finding.level, 1);
      for (const PathChange& change : finding.changes) {
        const int truth = solution.cell[change.row][change.column];
        if (change.placed) {
          EXPECT_EQ(change.digit, truth) << ChangeText(change);
        } else {
          EXPECT_NE(change.digit, truth) << ChangeText(change);
        }
        ApplyChange(replayed, change);
      }
    }
    EXPECT_EQ(replayed, cube);
    EXPECT_EQ(IsSolved(replayed), stars != 0);
    EXPECT_EQ(path.profile.finishedLevel, stars);
    ++seen[stars];
  }
  for (int stars = 1; stars <= 4; ++stars) EXPECT_GT(seen[stars], 0) << stars;
}

}  // namespace
}  // namespace grid
