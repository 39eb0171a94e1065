// The player's pass observed pattern by pattern: its second round runs on the board turned
// a quarter turn, so every finding read back on the real board checks the turn's mapping
// of cells, lines and boxes; the chain step tells what each assumption used.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player_pass.hpp"
#include "rules/propagate.hpp"
#include "rules/solving_path.hpp"
#include "tests/support/corpus_lines.hpp"
#include "tests/support/cube_text.hpp"
#include "tests/support/finding_check.hpp"

namespace grid {
namespace {

using S = TechniqueSwitch;

SolvingPath PlayerPath(const Grid& givens, const TechniqueSwitches& on, CandidateCube& cube) {
  SolvingPath path;
  PathRecorder recorder(path);
  ApplyGivens(givens, cube);
  recorder.Start(cube);
  int16_t total = 729;
  Propagate(cube, total, [&](CandidateCube& c) {
    recorder.BeginPass(1);
    PlayerSolverPass(c, on, &recorder);
  });
  return path;
}

TEST(PlayerPath, EveryFindingFormsThePatternItNames) {
  TechniqueSwitches on = StartSwitches();
  on.Set(S::fc, true);
  int seen[kPassRuleCount] = {};
  for (const std::string& text : testing::CorpusPuzzles(GRID_TEST_DATA_DIR)) {
    SCOPED_TRACE(text);
    const Grid givens = testing::GridFromString(text);
    CandidateCube cube;
    const SolvingPath path = PlayerPath(givens, on, cube);
    const CandidateCube replayed = testing::ReplayCheckingPatterns(givens, path, seen);
    EXPECT_EQ(replayed, cube);
  }
  for (const PassRule rule :
       {PassRule::kPointing, PassRule::kClaiming, PassRule::kNakedPair, PassRule::kXWing,
        PassRule::kFinnedXWing, PassRule::kXYZWing, PassRule::kXYChains, PassRule::kChainStep}) {
    EXPECT_GT(seen[static_cast<int>(rule)], 0) << PassRuleName(rule);
  }
}

// What an assumption is said to have used is what its switches let it use, and with every
// chain switch on each use shows up somewhere in the corpora.
TEST(PlayerPath, TheChainStepTellsWhatItUsed) {
  struct Case {
    const char* name;
    std::vector<S> on;
    uint8_t allowed;
  };
  const Case cases[] = {
      {"cs", {S::cs}, 0},
      {"mc", {S::mc}, kChainCells},
      {"nl", {S::nl}, kChainSpread},
      {"lp and fc", {S::lp, S::fc}, 0xFF},
  };
  const std::vector<std::string> puzzles = testing::CorpusPuzzles(GRID_TEST_DATA_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TechniqueSwitches on = AllSwitchesOff();
    for (const S s : c.on) on.Set(s, true);
    uint8_t used = 0;
    for (const std::string& text : puzzles) {
      CandidateCube cube;
      for (const PathFinding& f : PlayerPath(testing::GridFromString(text), on, cube).findings) {
        if (f.rule != PassRule::kChainStep) continue;
        EXPECT_EQ(f.chainUse & ~c.allowed, 0) << text;
        used = static_cast<uint8_t>(used | f.chainUse);
      }
    }
    if (c.allowed == 0xFF) {
      EXPECT_EQ(used, kChainCells | kChainSpread | kChainSpreadInCells | kChainForcing);
    } else {
      EXPECT_EQ(used, c.allowed);
    }
  }
}

}  // namespace
}  // namespace grid
