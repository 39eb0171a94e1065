#include "player/player_pass.hpp"

#include "player/chains.hpp"
#include "player/xy_chains.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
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
void OrientationRound(CandidateCube& cube, const TechniqueSwitches& on) {
  HiddenSinglesInColumnsPlacing(cube);
  HiddenSinglesInBoxesPlacing(cube);
  if (on.On(S::b1)) Pointing(cube);
  if (on.On(S::hp)) SubsetsInLinesAndBoxes(cube, kPlayerHiddenPair);
  if (on.On(S::np)) SubsetsInLinesAndBoxes(cube, kPlayerNakedPair);
  if (on.On(S::xw)) PlayerXWing(cube);
  if (on.On(S::b2)) Claiming(cube);
  if (on.On(S::ht)) SubsetsInLinesAndBoxes(cube, kPlayerHiddenTriple);
  if (on.On(S::nt)) SubsetsInLinesAndBoxes(cube, kPlayerNakedTriple);
  if (on.On(S::hq)) SubsetsInLinesAndBoxes(cube, kPlayerHiddenQuad);
  if (on.On(S::nq)) SubsetsInLinesAndBoxes(cube, kPlayerNakedQuad);
  if (on.On(S::yz)) XYZWing(cube);
  if (on.On(S::sf)) PlainFish(cube, 3);  // swordfish
  if (on.On(S::jf)) PlainFish(cube, 4);  // jellyfish
  if (on.On(S::fx)) FinnedFish(cube, 2);
  if (on.On(S::fs)) FinnedFish(cube, 3);
  if (on.On(S::fj)) FinnedFish(cube, 4);
}

}  // namespace

void PlayerSolverPass(CandidateCube& cube, const TechniqueSwitches& on) {
  // 1. Naked singles, placed at once (a placement can make a later cell of the sweep single).
  NakedSinglesPlacing(cube);

  // 2. Round 1 on the board as it lies, round 2 on the board turned a quarter turn
  //    clockwise. No rule reads the Grid, so only the cube is turned.
  OrientationRound(cube, on);
  TurnQuarter(cube);
  OrientationRound(cube, on);
  TurnBack(cube);

  // 3. The chain step, in the real orientation; fc only shapes it and never starts it.
  if (on.On(S::lp) || on.On(S::cs) || on.On(S::nl) || on.On(S::mc)) {
    ChainStep(cube, ChainPartsFor(on));
  }

  // 4. XY-chains.
  if (on.On(S::xy)) XyChainStep(cube);
}

}  // namespace grid
