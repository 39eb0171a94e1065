// gridrate's cost: whole puzzles over fixed seeds, and the rater's and the generator's
// passes per level on cubes rebuilt from the test corpus. Every loop also reports the
// allocations it made per iteration, which must stay zero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/allocation_counter.hpp"
#include "bench/corpus.hpp"
#include "generator/generator_pass.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "rater/rating.hpp"
#include "rater/solver_pass.hpp"

namespace grid {
namespace {

constexpr uint64_t kGridrateSeeds = 200;

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_GridratePuzzle(benchmark::State& state) {
  TextScreen screen(25, 80);
  uint64_t seed = 0;
  int runs = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    Random random(1 + seed);
    seed = (seed + 1) % kGridrateSeeds;
    const RatedPuzzle puzzle = MakeRatedPuzzle(screen, random);
    runs += puzzle.runs;
    benchmark::DoNotOptimize(puzzle.rating);
  }
  state.counters["runs"] =
      benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kAvgIterations);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GridratePuzzle)->Iterations(kGridrateSeeds)->Unit(benchmark::kMillisecond);

// The corpus's givens as the rater and the removal tests meet them.
std::vector<CandidateCube> CorpusCubes() {
  std::vector<CandidateCube> cubes;
  for (const Grid& grid : LoadCorpus("unique_puzzles.txt")) {
    CandidateCube cube;
    ApplyGivens(grid, cube);
    cubes.push_back(cube);
  }
  return cubes;
}

// One pass per iteration; the 324-byte copy of the cube is included.
void BM_SolverPass(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::vector<CandidateCube> cubes = CorpusCubes();
  size_t i = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    CandidateCube cube = cubes[i];
    i = (i + 1) % cubes.size();
    int16_t steps = 0;
    SolverPass(cube, level, steps);
    benchmark::DoNotOptimize(cube);
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolverPass)->DenseRange(1, 4);

void BM_GeneratorPassCorpus(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const std::vector<CandidateCube> cubes = CorpusCubes();
  size_t i = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    CandidateCube cube = cubes[i];
    i = (i + 1) % cubes.size();
    GeneratorPass(cube, level, false);
    benchmark::DoNotOptimize(cube);
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneratorPassCorpus)->DenseRange(1, 5);

// The whole rating of a corpus puzzle: Propagate level after level until solved.
void BM_RatePuzzle(benchmark::State& state) {
  const std::vector<Grid> puzzles = LoadCorpus("unique_puzzles.txt");
  CandidateCube cube;
  size_t i = 0;
  const uint64_t before = AllocationCount();
  for (auto _ : state) {
    RatingRun run;
    benchmark::DoNotOptimize(RatePuzzle(puzzles[i], cube, run));
    i = (i + 1) % puzzles.size();
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RatePuzzle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grid
