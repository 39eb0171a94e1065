// What gridrate --rate does for one puzzle from elsewhere, without reading or writing:
// the exact solution count and, for a unique puzzle, both ratings.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/corpus.hpp"
#include "programs/gridrate/rate_mode.hpp"

namespace grid {
namespace {

void BM_RateAnyPuzzle(benchmark::State& state) {
  const std::vector<Grid> puzzles = LoadCorpus("unique_puzzles.txt");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RateAnyPuzzle(puzzles[i]));
    i = (i + 1) % puzzles.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RateAnyPuzzle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace grid
