#include "generator/generator_pass.hpp"

#include "generator/generator_schedule.hpp"
#include "rules/rule_steps.hpp"

namespace grid {

void GeneratorPass(CandidateCube& cube, GeneratorLevel level, bool fillPhase) {
  RuleSteps steps;
  GeneratorSchedule(steps, cube, level, fillPhase);
}

}  // namespace grid
