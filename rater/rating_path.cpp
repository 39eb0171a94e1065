#include "rater/rating_path.hpp"

#include "rater/solver_pass.hpp"
#include "rules/propagate.hpp"

namespace grid {

// The loop of RatePuzzle, step for step; the tests hold the two to the same results.
int16_t RatePuzzleWithPath(const Grid& grid, CandidateCube& cube, RatingRun& run,
                           SolvingPath& path) {
  path = SolvingPath{};
  PathRecorder recorder(path);
  run.techniqueLevel = 1;
  run.stepCount = 0;
  run.storedTotal = 729;
  ApplyGivens(grid, cube);
  recorder.Start(cube);
  while (true) {
    Propagate(cube, run.storedTotal, [&](CandidateCube& c) {
      recorder.BeginPass(run.techniqueLevel);
      SolverPass(c, run.techniqueLevel, run.stepCount, ColouringStep::kRun, &recorder);
    });
    if (run.storedTotal == 81) {
      path.profile.finishedLevel = run.techniqueLevel;
      return run.techniqueLevel;
    }
    ++run.techniqueLevel;
    if (run.techniqueLevel > kHighestRaterLevel) return kRatingFailed;
  }
}

}  // namespace grid
