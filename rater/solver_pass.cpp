/*
 * Runs one pass of SolverSchedule, either on the plain RuleSteps or on the same steps wrapped for
 * an observer, so a watched pass follows the same order of rules.
 */
#include "rater/solver_pass.hpp"

#include "rater/solver_schedule.hpp"
#include "rules/observed_steps.hpp"
#include "rules/rule_steps.hpp"

namespace grid {

void SolverPass(CandidateCube& cube, RaterLevel level, int16_t& stepCount, ColouringStep colouring,
                PassObserver* observer) {
  if (observer == nullptr) {
    RuleSteps steps;
    SolverSchedule(steps, cube, level, stepCount, colouring);
    return;
  }
  ObservedSteps<RuleSteps> steps(*observer);
  SolverSchedule(steps, cube, level, stepCount, colouring);
}

}  // namespace grid
