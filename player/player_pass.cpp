/*
 * Runs one schedule over the cube with either of two step sets. Without an observer the plain
 * rules run; with one, the observed set passes a witness into the chain steps and reports after
 * each. The order of rules lives in PlayerSchedule, so both ways follow the same sequence.
 */
#include "player/player_pass.hpp"

#include "player/chains.hpp"
#include "player/player_schedule.hpp"
#include "player/xy_chains.hpp"
#include "rules/observed_steps.hpp"
#include "rules/rule_steps.hpp"

namespace grid {

namespace {

// The shared rules and the player's own chain steps.
struct PlayerRuleSteps : RuleSteps {
  static void ChainStep(CandidateCube& cube, const ChainParts& parts) {
    // The grid:: prefix is needed: a bare ChainStep would find this member and recurse.
    grid::ChainStep(cube, parts);
  }
  static void XyChainStep(CandidateCube& cube) { grid::XyChainStep(cube); }
};

// The same, observed.
class ObservedPlayerSteps : public ObservedSteps<PlayerRuleSteps> {
 public:
  using ObservedSteps::ObservedSteps;
  void ChainStep(CandidateCube& cube, const ChainParts& parts) {
    grid::ChainStepWitnessed(cube, parts, Witness(cube));
    After(PassRule::kChainStep, StepUnits::kCells, cube);
  }
  void XyChainStep(CandidateCube& cube) {
    grid::XyChainStepWitnessed(cube, Witness(cube));
    After(PassRule::kXYChains, StepUnits::kCells, cube);
  }
};

}  // namespace

void PlayerSolverPass(CandidateCube& cube, const TechniqueSwitches& on, PassObserver* observer) {
  if (observer == nullptr) {
    PlayerRuleSteps steps;
    PlayerSchedule(steps, cube, on);
    return;
  }
  ObservedPlayerSteps steps(*observer);
  PlayerSchedule(steps, cube, on);
}

}  // namespace grid
