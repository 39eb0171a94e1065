#pragma once

#include "common/model.hpp"
#include "player/chains.hpp"
#include "player/technique_switches.hpp"
#include "rules/subsets.hpp"

namespace grid {

// The player's pass as a schedule: the steps in order, each gated by its switches.
// `steps` runs them (PlayerRuleSteps in PlayerSolverPass; a recorder in the schedule's
// test).

// A subset rule over the round's nine base lines, then its nine boxes. No unit is gated by
// its open count: the player searches every unit.
template <typename Steps>
void SubsetsInLinesAndBoxes(Steps& steps, CandidateCube& cube, const SubsetRule& rule) {
  steps.SubsetsInLines(cube, rule, nullptr);
  steps.SubsetsInBoxes(cube, rule, nullptr);
}

// One orientation round; the cube lies so that its columns are the round's base lines, and
// every walk (column-wise box order included) is that of the cube as it lies.
template <typename Steps>
void PlayerOrientationRound(Steps& steps, CandidateCube& cube, const TechniqueSwitches& on) {
  using S = TechniqueSwitch;
  steps.HiddenSinglesInColumnsPlacing(cube);
  steps.HiddenSinglesInBoxesPlacing(cube);
  if (on.On(S::b1)) steps.Pointing(cube);
  if (on.On(S::hp)) SubsetsInLinesAndBoxes(steps, cube, kPlayerHiddenPair);
  if (on.On(S::np)) SubsetsInLinesAndBoxes(steps, cube, kPlayerNakedPair);
  if (on.On(S::xw)) steps.PlayerXWing(cube);
  if (on.On(S::b2)) steps.Claiming(cube);
  if (on.On(S::ht)) SubsetsInLinesAndBoxes(steps, cube, kPlayerHiddenTriple);
  if (on.On(S::nt)) SubsetsInLinesAndBoxes(steps, cube, kPlayerNakedTriple);
  if (on.On(S::hq)) SubsetsInLinesAndBoxes(steps, cube, kPlayerHiddenQuad);
  if (on.On(S::nq)) SubsetsInLinesAndBoxes(steps, cube, kPlayerNakedQuad);
  if (on.On(S::yz)) steps.XYZWing(cube);
  if (on.On(S::sf)) steps.PlainFish(cube, 3);  // swordfish
  if (on.On(S::jf)) steps.PlainFish(cube, 4);  // jellyfish
  if (on.On(S::fx)) steps.FinnedFish(cube, 2);
  if (on.On(S::fs)) steps.FinnedFish(cube, 3);
  if (on.On(S::fj)) steps.FinnedFish(cube, 4);
}

template <typename Steps>
void PlayerSchedule(Steps& steps, CandidateCube& cube, const TechniqueSwitches& on) {
  using S = TechniqueSwitch;
  // 1. Naked singles, placed at once (a placement can make a later cell of the sweep single).
  steps.NakedSinglesPlacing(cube);

  // 2. Round 1 on the board as it lies, round 2 on the board turned a quarter turn
  //    clockwise. No rule reads the Grid, so only the cube is turned.
  PlayerOrientationRound(steps, cube, on);
  steps.TurnQuarter(cube);
  PlayerOrientationRound(steps, cube, on);
  steps.TurnBack(cube);

  // 3. The chain step, in the real orientation; fc only shapes it and never starts it.
  if (on.On(S::lp) || on.On(S::cs) || on.On(S::nl) || on.On(S::mc)) {
    steps.ChainStep(cube, ChainPartsFor(on));
  }

  // 4. XY-chains.
  if (on.On(S::xy)) steps.XyChainStep(cube);
}

}  // namespace grid
