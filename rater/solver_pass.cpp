#include "rater/solver_pass.hpp"

#include "rater/solver_schedule.hpp"
#include "rules/rule_steps.hpp"

namespace grid {

void SolverPass(CandidateCube& cube, RaterLevel level, int16_t& stepCount,
                ColouringStep colouring) {
  RuleSteps steps;
  SolverSchedule(steps, cube, level, stepCount, colouring);
}

}  // namespace grid
