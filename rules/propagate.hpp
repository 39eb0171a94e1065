#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid {

// Repeats a pass until one leaves CandidateTotal unchanged. `storedTotal` is the caller's
// remembered total: each round copies it, runs the pass and stores the new total, so the
// first comparison is against whatever the caller stored before (729 in the rater, the
// current total in the generator). Ends on the first pass that leaves the total unchanged,
// even if it placed digits that cleared nothing.
template <typename Pass>
void Propagate(CandidateCube& cube, int16_t& storedTotal, Pass&& pass) {
  int16_t previous = 0;
  do {
    previous = storedTotal;
    pass(cube);
    storedTotal = static_cast<int16_t>(CandidateTotal(cube));
  } while (storedTotal != previous);
}

}  // namespace grid
