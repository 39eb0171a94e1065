/*
 * Runs one schedule with plain steps or, when an observer is given, with observed ones, so the
 * order and gates are the same either way.
 */
#include "generator/generator_pass.hpp"

#include "generator/generator_schedule.hpp"
#include "rules/observed_steps.hpp"
#include "rules/rule_steps.hpp"

namespace grid {

void GeneratorPass(CandidateCube& cube, GeneratorLevel level, bool fillPhase,
                   PassObserver* observer) {
  if (observer == nullptr) {
    RuleSteps steps;
    GeneratorSchedule(steps, cube, level, fillPhase);
    return;
  }
  ObservedSteps<RuleSteps> steps(*observer);
  GeneratorSchedule(steps, cube, level, fillPhase);
}

}  // namespace grid
