#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// One application of the rater's rules at TechniqueLevel 1..4. Places only in its first
// step; every later step only clears flags, seen at once by the steps after it. An
// observer, when given, is told after each step which rule ran.
void SolverPass(CandidateCube& cube, int level, int16_t& stepCount,
                PassObserver* observer = nullptr);

}  // namespace grid
