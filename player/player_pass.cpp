#include "player/player_pass.hpp"

#include "player/chains.hpp"
#include "player/player_schedule.hpp"
#include "player/xy_chains.hpp"
#include "rules/rule_steps.hpp"

namespace grid {

namespace {

// The shared rules and the player's own chain steps.
struct PlayerRuleSteps : RuleSteps {
  static void ChainStep(CandidateCube& cube, const ChainParts& parts) {
    grid::ChainStep(cube, parts);
  }
  static void XyChainStep(CandidateCube& cube) { grid::XyChainStep(cube); }
};

}  // namespace

void PlayerSolverPass(CandidateCube& cube, const TechniqueSwitches& on) {
  PlayerRuleSteps steps;
  PlayerSchedule(steps, cube, on);
}

}  // namespace grid
