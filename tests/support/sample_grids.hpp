#pragma once

namespace grid::testing {

// One puzzle and its only solution, used across the tests: singles alone solve it.
inline constexpr const char* kSamplePuzzle =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
inline constexpr const char* kSampleSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

}  // namespace grid::testing
