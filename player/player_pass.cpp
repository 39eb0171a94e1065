#include "player/player_pass.hpp"

#include "player/chains.hpp"
#include "player/xy_chains.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/pass_observer.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"
#include "rules/wings.hpp"

namespace grid {

namespace {

using S = TechniqueSwitch;

// A subset rule over the round's nine base lines, then its nine boxes. No unit is gated by
// its open count: the player searches every unit.
void SubsetsInLinesAndBoxes(CandidateCube& cube, const SubsetRule& rule) {
  SubsetsInLines(cube, rule, nullptr);
  SubsetsInBoxes(cube, rule, nullptr);
}

// One orientation round; the cube lies so that its columns are the round's base lines, and
// every walk (column-wise box order included) is that of the cube as it lies.
void OrientationRound(CandidateCube& cube, const TechniqueSwitches& on, PassObserver* seen) {
  constexpr StepUnits kLines = StepUnits::kLines;
  constexpr StepUnits kBoth = StepUnits::kLinesAndBoxes;
  HiddenSinglesInColumnsPlacing(cube);
  ObserveStep(seen, PassRule::kHiddenSingles, kLines, cube);
  HiddenSinglesInBoxesPlacing(cube);
  ObserveStep(seen, PassRule::kHiddenSingles, StepUnits::kBoxes, cube);
  if (on.On(S::b1)) {
    Pointing(cube);
    ObserveStep(seen, PassRule::kPointing, kLines, cube);
  }
  if (on.On(S::hp)) {
    SubsetsInLinesAndBoxes(cube, kPlayerHiddenPair);
    ObserveStep(seen, PassRule::kHiddenPair, kBoth, cube);
  }
  if (on.On(S::np)) {
    SubsetsInLinesAndBoxes(cube, kPlayerNakedPair);
    ObserveStep(seen, PassRule::kNakedPair, kBoth, cube);
  }
  if (on.On(S::xw)) {
    PlayerXWing(cube);
    ObserveStep(seen, PassRule::kXWing, kLines, cube);
  }
  if (on.On(S::b2)) {
    Claiming(cube);
    ObserveStep(seen, PassRule::kClaiming, kLines, cube);
  }
  if (on.On(S::ht)) {
    SubsetsInLinesAndBoxes(cube, kPlayerHiddenTriple);
    ObserveStep(seen, PassRule::kHiddenTriple, kBoth, cube);
  }
  if (on.On(S::nt)) {
    SubsetsInLinesAndBoxes(cube, kPlayerNakedTriple);
    ObserveStep(seen, PassRule::kNakedTriple, kBoth, cube);
  }
  if (on.On(S::hq)) {
    SubsetsInLinesAndBoxes(cube, kPlayerHiddenQuad);
    ObserveStep(seen, PassRule::kHiddenQuad, kBoth, cube);
  }
  if (on.On(S::nq)) {
    SubsetsInLinesAndBoxes(cube, kPlayerNakedQuad);
    ObserveStep(seen, PassRule::kNakedQuad, kBoth, cube);
  }
  if (on.On(S::yz)) {
    XYZWing(cube);
    ObserveStep(seen, PassRule::kXYZWing, StepUnits::kCells, cube);
  }
  if (on.On(S::sf)) {
    PlainFish(cube, 3);  // swordfish
    ObserveStep(seen, PassRule::kSwordfish, kLines, cube);
  }
  if (on.On(S::jf)) {
    PlainFish(cube, 4);  // jellyfish
    ObserveStep(seen, PassRule::kJellyfish, kLines, cube);
  }
  if (on.On(S::fx)) {
    FinnedFish(cube, 2);
    ObserveStep(seen, PassRule::kFinnedXWing, kLines, cube);
  }
  if (on.On(S::fs)) {
    FinnedFish(cube, 3);
    ObserveStep(seen, PassRule::kFinnedSwordfish, kLines, cube);
  }
  if (on.On(S::fj)) {
    FinnedFish(cube, 4);
    ObserveStep(seen, PassRule::kFinnedJellyfish, kLines, cube);
  }
}

}  // namespace

void PlayerSolverPass(CandidateCube& cube, const TechniqueSwitches& on, PassObserver* seen) {
  // 1. Naked singles, placed at once (a placement can make a later cell of the sweep single).
  NakedSinglesPlacing(cube);
  ObserveStep(seen, PassRule::kNakedSingles, StepUnits::kCells, cube);

  // 2. Round 1 on the board as it lies, round 2 on the board turned a quarter turn
  //    clockwise. No rule reads the Grid, so only the cube is turned.
  OrientationRound(cube, on, seen);
  TurnQuarter(cube);
  ObserveTurn(seen, CubeView::kQuarterTurn);
  OrientationRound(cube, on, seen);
  TurnBack(cube);
  ObserveTurn(seen, CubeView::kAsIs);

  // 3. The chain step, in the real orientation; fc only shapes it and never starts it.
  if (on.On(S::lp) || on.On(S::cs) || on.On(S::nl) || on.On(S::mc)) {
    ChainStep(cube, ChainPartsFor(on));
    ObserveStep(seen, PassRule::kChainStep, StepUnits::kCells, cube);
  }

  // 4. XY-chains.
  if (on.On(S::xy)) {
    XyChainStep(cube);
    ObserveStep(seen, PassRule::kXYChains, StepUnits::kCells, cube);
  }
}

}  // namespace grid
