// Whole puzzles from fixed seeds, for instruction counts under callgrind, which repeat
// exactly where timings do not:
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null grid_puzzle_driver gridmake 3 20
//   grid_puzzle_driver gridmake 1 200 half-turn   (the type chosen, as the peers' symmetry)
//   grid_puzzle_driver gridrate 20
// and for the slowest puzzles of a run (each of the slowest timed again, the fastest of
// its runs kept, so a moment's load on the machine does not make a puzzle slow):
//   grid_puzzle_driver tail 3 10000
// Seeds run from 1, as in the whole-puzzle benchmarks.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "programs/gridmake/gridmake.hpp"
#include "programs/gridrate/gridrate.hpp"

namespace grid {
namespace {

int Usage() {
  std::cerr << "usage: grid_puzzle_driver gridmake KEY SEEDS [half-turn] | gridrate SEEDS | tail "
               "KEY SEEDS\n";
  return 2;
}

struct Timed {
  double ms;
  int seed;
};

// One gridmake puzzle from `seed`: its time, and its retries in `retries` (the run prints a
// dot per kRetriesPerDot retries and counts the rest).
double TimePuzzle(int key, int seed, int& retries, int& rating) {
  TextScreen screen(25, 80);
  Random random(static_cast<uint64_t>(seed));
  GeneratorRun run;
  const auto start = std::chrono::steady_clock::now();
  rating = MakePuzzle(screen, random, key, run).rating;
  const auto end = std::chrono::steady_clock::now();
  int dots = 0;
  for (int row = 1; row <= 25; ++row) {
    const std::string text = screen.Row(row);
    dots += static_cast<int>(std::count(text.begin(), text.end(), '.'));
  }
  retries = dots * kRetriesPerDot + run.retryCount;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

int Tail(int key, int seeds) {
  std::vector<Timed> times;
  for (int s = 1; s <= seeds; ++s) {
    int retries = 0;
    int rating = 0;
    times.push_back({TimePuzzle(key, s, retries, rating), s});
  }
  std::sort(times.begin(), times.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
  const double median = times[times.size() / 2].ms;
  std::cout << "key " << key << ", seeds 1.." << seeds << ": median " << median << " ms\n";
  // The slowest twenty, each timed again five times.
  std::vector<Timed> slowest;
  for (size_t k = 0; k < std::min<size_t>(20, times.size()); ++k) {
    double best = times[k].ms;
    for (int again = 0; again < 5; ++again) {
      int retries = 0;
      int rating = 0;
      best = std::min(best, TimePuzzle(key, times[k].seed, retries, rating));
    }
    slowest.push_back({best, times[k].seed});
  }
  std::sort(slowest.begin(), slowest.end(),
            [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
  for (size_t k = 0; k < std::min<size_t>(5, slowest.size()); ++k) {
    int retries = 0;
    int rating = 0;
    TimePuzzle(key, slowest[k].seed, retries, rating);
    std::cout << "seed " << slowest[k].seed << ": " << slowest[k].ms << " ms, " << retries
              << " retries, rating " << rating << "\n";
  }
  return 0;
}

int Run(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string program = argv[1];
  TextScreen screen(25, 80);
  int ratings = 0;
  if (program == "gridmake" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "half-turn"))) {
    const int key = std::atoi(argv[2]);
    const int seeds = std::atoi(argv[3]);
    if (key < 1 || key > 4 || seeds < 1) return Usage();
    // With "half-turn" the type is chosen as --symmetry half-turn does (the peers' symmetry).
    const SymmetryChoice symmetry =
        argc == 5 ? SymmetryChoice(SymmetryType::kHalfTurn) : SymmetryChoice(std::nullopt);
    for (int s = 0; s < seeds; ++s) {
      Random random(static_cast<uint64_t>(1 + s));
      GeneratorRun run;
      ratings += MakePuzzle(screen, random, key, run, symmetry).rating;
    }
  } else if (program == "tail" && argc == 4) {
    const int key = std::atoi(argv[2]);
    const int seeds = std::atoi(argv[3]);
    if (key < 1 || key > 4 || seeds < 1) return Usage();
    return Tail(key, seeds);
  } else if (program == "gridrate" && argc == 3) {
    const int seeds = std::atoi(argv[2]);
    if (seeds < 1) return Usage();
    for (int s = 0; s < seeds; ++s) {
      Random random(static_cast<uint64_t>(1 + s));
      ratings += MakeRatedPuzzle(screen, random).rating;
    }
  } else {
    return Usage();
  }
  std::cout << "sum of ratings " << ratings << '\n';
  return 0;
}

}  // namespace
}  // namespace grid

int main(int argc, char** argv) {
  return grid::Run(argc, argv);
}
