#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// The rater's technique level (TechniqueLevel), 1..4, a scale of its own beside the
// generator's 1..5. It selects the rules of the pass, and not only upwards: the pairs run
// at level 2 only and the plain X-wing at level 3 only (rater/solver_schedule.hpp).
using RaterLevel = int16_t;
inline constexpr RaterLevel kHighestRaterLevel = 4;

// Whether the pass ends with its colouring step. The rating always runs it; leaving it out
// shows what the other rules of level 4 can do on their own.
enum class ColouringStep { kRun, kLeaveOut };

// One application of the rater's rules at `level`. Places only in its first step; every
// later step only clears flags, seen at once by the steps after it. An observer, when
// given, is told after each step which rule ran.
void SolverPass(CandidateCube& cube, RaterLevel level, int16_t& stepCount,
                ColouringStep colouring = ColouringStep::kRun, PassObserver* observer = nullptr);

}  // namespace grid
