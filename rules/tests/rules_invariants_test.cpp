/*
 * Runs the elimination rules on puzzles whose solution is known and checks what they clear.
 * AllRules wraps the rules in one call shape, and CheckPuzzle tries them on copies of a cube in
 * three orientations, comparing the result with the cube before and with the solution. It then
 * moves the cube itself on with singles and the same rules, so that later passes test sparser
 * states. The two tests feed it puzzles from a data file and from the random generator.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/numbers.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/open_counts.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"
#include "rules/tests/random_puzzles.hpp"
#include "tests/support/corpus_lines.hpp"
#include "tests/support/cube_text.hpp"

// Every elimination rule, in every orientation and on every state that propagation passes
// through, only clears flags and never clears a flag of the puzzle's one solution.
namespace grid {
namespace {

using testing::CheckInvariants;
using testing::GridFromString;
using testing::GridToString;
using testing::OnlyClears;
using testing::UniquePuzzle;

struct NamedRule {
  const char* name;
  std::function<void(CandidateCube&)> apply;
};

std::vector<NamedRule> AllRules() {
  std::vector<NamedRule> rules = {
      {"pointing", Pointing},
      {"claiming", Claiming},
      {"plain x-wing", [](CandidateCube& c) { PlainFish(c, 2); }},
      {"plain swordfish", [](CandidateCube& c) { PlainFish(c, 3); }},
      {"plain jellyfish", [](CandidateCube& c) { PlainFish(c, 4); }},
      {"finned x-wing", [](CandidateCube& c) { FinnedFish(c, 2); }},
      {"finned swordfish", [](CandidateCube& c) { FinnedFish(c, 3); }},
      {"finned jellyfish", [](CandidateCube& c) { FinnedFish(c, 4); }},
      {"player x-wing", PlayerXWing},
  };
  struct Subset {
    const char* name;
    SubsetRule rule;
  };
  static const Subset kSubsets[] = {
      {"hidden pair", kHiddenPair},
      {"naked pair", kNakedPair},
      {"hidden triple", kHiddenTriple},
      {"naked triple", kNakedTriple},
      {"hidden quad", kHiddenQuad},
      {"naked quad", kNakedQuad},
      {"player hidden triple", kPlayerHiddenTriple},
      {"player hidden quad", kPlayerHiddenQuad},
  };
  // Each subset rule goes in twice, for lines and for boxes, which makes 25 entries with the nine
  // above.
  for (const Subset& s : kSubsets) {
    const SubsetRule rule = s.rule;
    // The open counts are taken when the rule runs, so they fit the cube as it is then turned;
    // counts taken earlier would describe another state.
    rules.push_back(
        {s.name, [rule](CandidateCube& c) { SubsetsInLines(c, rule, CountLineOpen(c).line); }});
    rules.push_back(
        {s.name, [rule](CandidateCube& c) { SubsetsInBoxes(c, rule, CountBoxOpen(c).box); }});
  }
  return rules;
}

// `back` must undo `turn` exactly, since results are compared in the original position.
// Transposing is its own inverse, so it serves both ways.
struct Orientation {
  const char* name;
  void (*turn)(CandidateCube&);
  void (*back)(CandidateCube&);
};
void Same(CandidateCube&) {}
void TransposeCube(CandidateCube& c) {
  Transpose(c);
}
const Orientation kOrientations[] = {
    {"as it lies", Same, Same},
    {"transposed", TransposeCube, TransposeCube},
    {"quarter turn", TurnQuarter, TurnBack},
};

// The first cell whose solution digit has lost its flag, as text; empty when none has.
std::string LostSolutionFlag(const CandidateCube& cube, const Grid& solution) {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if ((cube.mask[r][c] & DigitBit(solution.cell[r][c])) == 0) {
        // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on
        // "literal" + std::string.
        std::string text = "(";
        text += std::to_string(r) + "," + std::to_string(c) + ") lost ";
        text += std::to_string(solution.cell[r][c]);
        return text;
      }
    }
  }
  return {};
}

// Walks the puzzle to a standstill (singles, then every rule in both orientations) and
// checks each rule on every state on the way. Returns false after the first failure.
bool CheckPuzzle(const UniquePuzzle& p, const std::vector<NamedRule>& rules) {
  CandidateCube cube;
  ApplyGivens(p.puzzle, cube);
  int16_t steps = 0;
  for (int pass = 0; pass < 60; ++pass) {
    // Taken before the pass; the checks below work on copies, so only the advance at the end of
    // the pass can change it.
    const int total = CandidateTotal(cube);
    for (const NamedRule& rule : rules) {
      for (const Orientation& o : kOrientations) {
        CandidateCube after = cube;
        o.turn(after);
        rule.apply(after);
        // The cube and the solution are not turned, so the copy has to be turned back before any
        // comparison.
        o.back(after);
        const std::string lost = LostSolutionFlag(after, p.solution);
        const std::string broken = CheckInvariants(after);
        if (!OnlyClears(cube, after) || !lost.empty() || !broken.empty()) {
          ADD_FAILURE() << rule.name << " " << o.name << " on puzzle " << GridToString(p.puzzle)
                        << " after " << pass << " passes: " << lost << broken << "\n"
                        << testing::CubeToText(cube);
          return false;
        }
      }
    }
    SinglesStep(cube, steps);
    // Here the rules build on each other's clears. A solution flag lost in this advance shows up
    // in the next pass, under the first rule tried there.
    for (const Orientation& o : kOrientations) {
      o.turn(cube);
      for (const NamedRule& rule : rules) rule.apply(cube);
      o.back(cube);
    }
    // With rules that only clear, an equal total means no flag went in this pass, so another would
    // test the same flags. The limit of 60 bounds the loop if that never happens.
    if (CandidateTotal(cube) == total) break;
  }
  return true;
}

std::vector<UniquePuzzle> Corpus() {
  std::vector<UniquePuzzle> puzzles;
  for (const std::string& line :
       testing::CorpusLines(std::string(GRID_TEST_DATA_DIR) + "/unique_puzzles.txt")) {
    // Characters 0 to 80 are the puzzle, 81 is a separator and 82 to 162 are the solution; a line
    // shorter than 82 characters makes substr throw.
    puzzles.push_back({GridFromString(line.substr(0, 81)), GridFromString(line.substr(82, 81))});
  }
  return puzzles;
}

TEST(RulesInvariants, NoRuleClearsASolutionFlagOnTheCorpus) {
  const std::vector<UniquePuzzle> puzzles = Corpus();
  // Without a minimum, an empty corpus would pass with nothing checked.
  ASSERT_GE(puzzles.size(), 100u);
  const std::vector<NamedRule> rules = AllRules();
  for (const UniquePuzzle& p : puzzles) {
    ASSERT_EQ(testing::CountSolutions(p.puzzle, 2), 1) << GridToString(p.puzzle);
    if (!CheckPuzzle(p, rules)) break;
  }
}

TEST(RulesInvariants, NoRuleClearsASolutionFlagOnFreshRandomPuzzles) {
  Random random(20240611);
  const std::vector<NamedRule> rules = AllRules();
  for (int i = 0; i < 12; ++i) {
    // One generator runs through all twelve puzzles, so each continues its sequence; the loop
    // stops at the first failure.
    if (!CheckPuzzle(testing::RandomUniquePuzzle(random), rules)) break;
  }
}

}  // namespace
}  // namespace grid
