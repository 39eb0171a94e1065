#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/model.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/text_screen.hpp"
#include "common/puzzle_text.hpp"
#include "generator/fill_path.hpp"
#include "generator/removal.hpp"
#include "generator/symmetry.hpp"

namespace grid {

inline constexpr std::string_view kMenuLines[] = {
    "press:",
    "1 for an easy puzzle",
    "2 for a medium puzzle",
    "3 for a hard puzzle",
    "4 for a lucky dip",
};
inline constexpr std::string_view kCreatingPuzzle = "creating puzzle";
inline constexpr std::string_view kRatingLabel = "rating:";
// Rejected retries between two progress dots.
inline constexpr int kRetriesPerDot = 13;

// What a menu key asks for: the level givens are removed at and the ratings accepted.
// Lucky dip (key 4) accepts whatever the first attempt is rated.
struct Difficulty {
  int targetLevel;  // TargetLevel
  int digLevel;     // DigLevel
  int alternateA;
  int alternateB;
};
Difficulty DifficultyForKey(int key);

struct GeneratedPuzzle {
  Grid grid;
  Grid solution;
  int rating = 0;
  SymmetryType type = SymmetryType::kHalfTurn;
  int retries = 0;  // refills after the first attempt, all of them (RetryCount restarts)
};

// The generator's state across attempts; RetryCount lives for the whole run.
struct GeneratorRun {
  int retryCount = 0;  // RetryCount
  SolutionCheck check = SolutionCheck::kCountFirst;
  // What the check learnt of the solution, for the retries, which thin it again.
  UnavoidableSets known;
  // The last fill's givens and boards, where its removal tests start.
  FillPath path;
};

// Generates one puzzle for the menu key 1..4: the first attempt (restarted on a dead
// end), then refills from its solution until the rating is accepted. Shows
// "creating puzzle" on a cleared screen and a dot every 13 rejected retries. With a
// chosen symmetry every fill takes that type and removal keeps it (one pass, never
// relaxed).
GeneratedPuzzle MakePuzzle(TextScreen& screen, Random& random, int key, GeneratorRun& run,
                           SymmetryChoice symmetry = std::nullopt);

// The puzzle as a text grid below the progress line, then the rating as stars.
void ShowPuzzle(TextScreen& screen, const Grid& grid, int rating);

// The whole program after its handler is armed: menu, key, generation, display and the
// save dialog, which ends the program. The generator is seeded with `seed` once the key
// is read. With `key` (a level given on the command line) the menu is neither shown nor
// waited for. `fileName` is the program's file-name variable, which the error handler
// shows.
[[noreturn]] void RunGridmake(TextScreen& screen, Keyboard& keyboard, uint64_t seed,
                              std::string& fileName, std::optional<int> key = std::nullopt,
                              SymmetryChoice symmetry = std::nullopt);

}  // namespace grid
