// The fish rules with a witness, compiled apart from the plain ones (see fish_body.hpp).
#include "rules/fish.hpp"
#include "rules/fish_body.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

void PlainFishWitnessed(CandidateCube& cube, int n, PatternWitness witness) {
  PlainFishBody(cube, n, witness);
}
void FinnedFishWitnessed(CandidateCube& cube, int n, PatternWitness witness) {
  FinnedFishBody(cube, n, witness);
}
void PlayerXWingWitnessed(CandidateCube& cube, PatternWitness witness) {
  PlayerXWingBody(cube, witness);
}

}  // namespace grid
