#pragma once

#include <string_view>

#include "generator/symmetry.hpp"

namespace grid {

// What the command line calls the seven types, in type order (0..6), each after what
// stays the same: a half turn, a left-right mirror, both mirrors, both diagonals, the
// diagonal from the top right to the bottom left, a quarter turn, and all of these.
inline constexpr std::string_view kSymmetryNames[kSymmetryTypeCount] = {
    "half-turn",     "mirror",       "double-mirror", "double-diagonal",
    "anti-diagonal", "quarter-turn", "full",
};

// The choices of --symmetry: the seven types (also as their numbers 0..6), then "random",
// the draw.
inline constexpr std::string_view kSymmetryChoices[kSymmetryTypeCount + 1] = {
    kSymmetryNames[0], kSymmetryNames[1], kSymmetryNames[2], kSymmetryNames[3],
    kSymmetryNames[4], kSymmetryNames[5], kSymmetryNames[6], "random",
};
// The help of --symmetry, the same in every program that takes it.
inline constexpr const char* kSymmetryHelp =
    "The symmetry of every puzzle: half-turn, mirror, double-mirror, double-diagonal, "
    "anti-diagonal, quarter-turn or full (or 0..6), never relaxed; random (the default) "
    "draws one per fill and may relax it";

constexpr SymmetryChoice SymmetryChoiceAt(int index) {
  if (index < 0 || index >= kSymmetryTypeCount) return std::nullopt;
  return static_cast<SymmetryType>(index);
}

}  // namespace grid
