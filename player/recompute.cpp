/*
 * Fills the cube from the grid, then lets Propagate repeat the player's pass.
 */
#include "player/recompute.hpp"

#include "player/player_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {

int16_t RecomputeCandidates(const Grid& grid, CandidateCube& cube,
                            const TechniqueSwitches& switches) {
  ApplyGivens(grid, cube);
  // 9 x 9 x 9, the full cube's count.
  int16_t total = 729;
  Propagate(cube, total, [&switches](CandidateCube& c) { PlayerSolverPass(c, switches); });
  return total;
}

}  // namespace grid
