#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid {

// The steps of the three pass schedules, each named after the rule it runs, in rising order
// of difficulty: a later rule is the harder one when a profile names the hardest rule used.
enum class PassRule : uint8_t {
  kEntry,          // the givens placed by ApplyGivens (never a pass step)
  kSingles,        // the rater's hidden and naked singles, listed then placed
  kHiddenSingles,  // the generator's and the player's, placed as found
  kNakedSingles,
  kPointing,
  kClaiming,
  kHiddenPair,
  kNakedPair,
  kXWing,
  kHiddenTriple,
  kNakedTriple,
  kSwordfish,
  kHiddenQuad,
  kNakedQuad,
  kJellyfish,
  kXYWing,
  kXYZWing,
  kFinnedXWing,
  kFinnedSwordfish,
  kFinnedJellyfish,
  kColouring,
  kXYChains,
  kChainStep,
};
inline constexpr int kPassRuleCount = static_cast<int>(PassRule::kChainStep) + 1;

// What the player's chain step used for one assumption (its ChainUse), as bits: links
// through two-candidate cells or tests inside cells, the spread across chains, the spread
// through a cell's other digits, forcing.
inline constexpr uint8_t kChainCells = 1;
inline constexpr uint8_t kChainSpread = 2;
inline constexpr uint8_t kChainSpreadInCells = 4;
inline constexpr uint8_t kChainForcing = 8;

// The units a step searched: the base lines of the current round, the boxes, both, or
// neither (the rule's pattern is made of cells).
enum class StepUnits : uint8_t { kCells, kLines, kBoxes, kLinesAndBoxes };

// How the cube lies while a step runs: as it is, transposed (the rater's and the
// generator's second round) or turned a quarter turn clockwise (the player's).
enum class CubeView : uint8_t { kAsIs, kTransposed, kQuarterTurn };

struct Pattern;

// Told after every step of a pass which rule ran and how the cube lies now, so that it can
// see what the step changed, and of every pattern a rule found before its clearings (in
// the cube's coordinates as it lies), so that it can see what each pattern changed. A
// pass given no observer does one branch per pass more.
class PassObserver {
 public:
  virtual ~PassObserver() = default;
  virtual void AfterStep(PassRule rule, StepUnits units, const CandidateCube& cube) = 0;
  virtual void Turned(CubeView view) = 0;
  virtual void Found(const Pattern& /*pattern*/, const CandidateCube& /*cube*/) {}
};

inline void ObserveStep(PassObserver* observer, PassRule rule, StepUnits units,
                        const CandidateCube& cube) {
  if (observer != nullptr) [[unlikely]]
    observer->AfterStep(rule, units, cube);
}
inline void ObserveTurn(PassObserver* observer, CubeView view) {
  if (observer != nullptr) [[unlikely]]
    observer->Turned(view);
}

// Where the view shows the real cell (r, c). The quarter turn shows at (r, c) the real
// cell (8 - c, r).
constexpr Cell ViewCell(CubeView view, int r, int c) {
  switch (view) {
    case CubeView::kTransposed:
      return {c, r};
    case CubeView::kQuarterTurn:
      return {c, 8 - r};
    case CubeView::kAsIs:
      break;
  }
  return {r, c};
}
static_assert(ViewCell(CubeView::kQuarterTurn, 1, 2).row == 2);
static_assert(ViewCell(CubeView::kQuarterTurn, 1, 2).column == 7);

// The rule's name as the manual pages use it ("hidden single", "X-wing", ...).
const char* PassRuleName(PassRule rule);

}  // namespace grid
