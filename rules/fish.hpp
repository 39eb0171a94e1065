#pragma once

#include "common/model.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// Plain fish over n = 2, 3, 4 base columns (X-wing, swordfish, jellyfish): column counts
// taken once per digit, capped at n + 1, each tuple column holding the digit 2..n times
// (exactly 2 for the X-wing), all within n cover rows. The rater's X-wing is n = 2.
// The player's swordfish and jellyfish are PlainFish(cube, 3) and PlainFish(cube, 4): they
// count in full instead of capping at n + 1, but with the window ending at n a capped and a
// full count always agree on whether a column is in it, and the rest is the same search.
void PlainFish(CandidateCube& cube, int n);

// Finned fish over n = 2, 3, 4 base columns with the pattern test, the fin-box clear and,
// for n = 3 and 4, the band rule. Callers apply their own gates.
void FinnedFish(CandidateCube& cube, int n);

// The player's X-wing: two columns holding the digit exactly twice, in the same two rows,
// counted afresh for every column pair. Unlike PlainFish(cube, 2), a column whose count has
// dropped to two through an earlier clear of the same digit takes part.
void PlayerXWing(CandidateCube& cube);

// The same with a witness told of each fish before its clearings (PatternWitness).
void PlainFishWitnessed(CandidateCube& cube, int n, PatternWitness witness);
void FinnedFishWitnessed(CandidateCube& cube, int n, PatternWitness witness);
void PlayerXWingWitnessed(CandidateCube& cube, PatternWitness witness);

}  // namespace grid
