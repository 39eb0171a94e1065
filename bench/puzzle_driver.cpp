// Whole puzzles from fixed seeds, for instruction counts under callgrind, which repeat
// exactly where timings do not:
//   valgrind --tool=callgrind --callgrind-out-file=/dev/null grid_puzzle_driver gridmake 3 20
//   grid_puzzle_driver gridrate 20
// Seeds run from 1, as in the whole-puzzle benchmarks.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "programs/gridmake/gridmake.hpp"
#include "programs/gridrate/gridrate.hpp"

namespace grid {
namespace {

int Usage() {
  std::cerr << "usage: grid_puzzle_driver gridmake KEY SEEDS | gridrate SEEDS\n";
  return 2;
}

int Run(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string program = argv[1];
  TextScreen screen(25, 80);
  int ratings = 0;
  if (program == "gridmake" && argc == 4) {
    const int key = std::atoi(argv[2]);
    const int seeds = std::atoi(argv[3]);
    if (key < 1 || key > 4 || seeds < 1) return Usage();
    for (int s = 0; s < seeds; ++s) {
      Random random(static_cast<uint64_t>(1 + s));
      GeneratorRun run;
      ratings += MakePuzzle(screen, random, key, run).rating;
    }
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
