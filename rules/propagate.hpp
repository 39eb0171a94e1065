#pragma once

#include <cstdint>

#include "common/model.hpp"

namespace grid {

// Repeats a pass until one leaves CandidateTotal unchanged. `storedTotal` is the caller's
// remembered total: each round copies it, runs the pass and stores the new total, so the
// first comparison is against whatever the caller stored before (729 in the rater, the
// current total in the generator). Ends on the first pass that leaves the total unchanged,
// even if it placed digits that cleared nothing.
//
// PropagateUnless also asks `stop(cube)` after each pass and ends there, returning false,
// once it holds (a caller that drops the cube then needs no further pass).
template <typename Pass, typename Stop>
bool PropagateUnless(CandidateCube& cube, int16_t& storedTotal, Pass&& pass, Stop&& stop) {
  int16_t previous = 0;
  do {
    previous = storedTotal;
    pass(cube);
    if (stop(cube)) return false;
    storedTotal = static_cast<int16_t>(CandidateTotal(cube));
  } while (storedTotal != previous);
  return true;
}

template <typename Pass>
void Propagate(CandidateCube& cube, int16_t& storedTotal, Pass&& pass) {
  PropagateUnless(cube, storedTotal, pass, [](const CandidateCube&) { return false; });
}

}  // namespace grid
