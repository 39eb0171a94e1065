#pragma once

#include <string>
#include <string_view>

#include "common/model.hpp"

namespace grid::testing {

// A Grid from 81 characters, row by row: a digit, or '.' / '0' for an empty cell.
// Whitespace is skipped, so the 81 characters may be spread over lines.
Grid GridFromString(std::string_view text);
std::string GridToString(const Grid& grid);

// The readable form of a cube: nine lines of nine blank-separated tokens, one per cell:
// the candidates of an open cell ("147"), "=d" for a cell assigned d (its only flag d),
// "-" for an open cell with no candidate.
CandidateCube CubeFromText(std::string_view text);
std::string CubeToText(const CandidateCube& cube);

// A cube built from a grid by ApplyGivens.
CandidateCube CubeFromGrid(const Grid& grid);

// Invariants every rule keeps: placed cells keep their digit's flag, nothing beyond 9 bits.
// Returns an empty text when they hold, else what is wrong.
std::string CheckInvariants(const CandidateCube& cube);

// True when `after` has no flag that `before` lacked and plane 0 is unchanged.
bool OnlyClears(const CandidateCube& before, const CandidateCube& after);

}  // namespace grid::testing
