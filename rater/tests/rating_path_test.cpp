#include "rater/rating_path.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/corpus_lines.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/finding_check.hpp"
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

// Each finding names one pattern: replayed in order, the units and cells it names form its
// rule's pattern in the cube just before it, and its clearings are those the pattern
// allows. Every rule of the rating must show up somewhere in the corpora.
TEST(RatingPath, EveryFindingFormsThePatternItNames) {
  const PassRule expected[] = {
      PassRule::kPointing,    PassRule::kClaiming,        PassRule::kHiddenPair,
      PassRule::kNakedPair,   PassRule::kXWing,           PassRule::kHiddenTriple,
      PassRule::kNakedTriple, PassRule::kXYWing,          PassRule::kXYZWing,
      PassRule::kFinnedXWing, PassRule::kFinnedSwordfish, PassRule::kFinnedJellyfish,
      PassRule::kColouring,
  };
  int seen[kPassRuleCount] = {};
  for (const std::string& text : CorpusPuzzles()) {
    SCOPED_TRACE(text);
    const Grid givens = GridFromString(text);
    CandidateCube cube;
    RatingRun run;
    SolvingPath path;
    RatePuzzleWithPath(givens, cube, run, path);
    testing::ReplayCheckingPatterns(givens, path, seen);
  }
  for (const PassRule rule : expected)
    EXPECT_GT(seen[static_cast<int>(rule)], 0) << PassRuleName(rule);
}

// One step, two boxes and two digits each: the pointing step of the first round makes
// four findings, one per box and digit, each on its box and column; the round on the
// transposed cube names rows and the real box; a single is named after its unit or cell.
TEST(RatingPath, OneStepMakesAFindingPerPattern) {
  const Grid givens = GridFromString(
      "..5....17.1.4.9..83.65....41...4.......3........8..276.4..7.............6....23..");
  CandidateCube cube;
  RatingRun run;
  SolvingPath path;
  ASSERT_EQ(RatePuzzleWithPath(givens, cube, run, path), 2);
  std::vector<std::string> lines;
  for (const PathFinding& f : path.findings) {
    if (f.pass < 6 || f.pass > 8 || (f.pass == 8 && f.changes[0].placed)) continue;
    // Built by appending: a chain of + trips a false alarm of g++ 12 at -O3.
    std::ostringstream line;
    line << f.pass << ' ' << PassRuleName(f.rule) << ' ' << RestsOnText(f) << ':';
    for (const PathChange& change : f.changes) line << ' ' << ChangeText(change);
    lines.push_back(line.str());
  }
  const std::vector<std::string> expected = {
      "6 pointing 5 in box 5 / column 6: r7c6<>5",
      "6 pointing 6 in box 5 / column 6: r7c6<>6",
      "6 pointing 5 in box 6 / column 8: r7c8<>5 r8c8<>5",
      "6 pointing 9 in box 6 / column 8: r7c8<>9 r8c8<>9",
      "6 claiming 5 in row 7 / box 9: r8c9<>5 r9c9<>5",
      "7 hidden single in box 9: r7c9=5",
      "7 naked single at r9c9: r9c9=9",
      "7 pointing 2 in box 9 / row 8: r8c1<>2 r8c2<>2 r8c3<>2",
      "7 hidden pair 6,9 in box 8 at r7c4,r8c4: r8c4<>1",
      "8 pointing 6 in box 4 / row 5: r5c6<>6",
      "8 pointing 3 in box 7 / row 7: r7c6<>3",
  };
  EXPECT_EQ(lines, expected);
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
