/*
 * Runs the fish searches with NoWitness; a size outside 2..4 returns with the cube untouched.
 */
#include "rules/fish.hpp"

#include "rules/fish_body.hpp"

namespace grid {

void PlainFish(CandidateCube& cube, int n) {
  PlainFishBody(cube, n, NoWitness{});
}

void FinnedFish(CandidateCube& cube, int n) {
  FinnedFishBody(cube, n, NoWitness{});
}

void PlayerXWing(CandidateCube& cube) {
  PlayerXWingBody(cube, NoWitness{});
}

}  // namespace grid
