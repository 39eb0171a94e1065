#pragma once

#include <array>
#include <cstdint>

#include "common/model.hpp"
#include "player/technique_switches.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// What became of one digit in one cell when the candidates were recomputed: still a
// candidate, the cell's known digit, or cleared, first by `rule` (kEntry: an entered digit
// took it, as ApplyGivens places the entries).
enum class DigitFate : uint8_t { kCandidate, kPlaced, kCleared };
struct DigitHistory {
  DigitFate fate = DigitFate::kCandidate;
  PassRule rule = PassRule::kEntry;  // what cleared it, or what placed the known digit
  uint8_t chainUse = 0;              // for the chain step: what it used (ChainUse bits)
};

struct CellExplanation {
  std::array<DigitHistory, 10> digit{};  // indexed 1..9
  CandidateCube cube;                    // the recompute's result, as RecomputeCandidates leaves it
};

// RecomputeCandidates of `grid` with the switches, watched for the one cell (row, column):
// the same passes and the same cube, and for each digit the rule that first cleared it in
// that cell, or that placed the cell's known digit; for the chain step, also what the
// assumption that cleared it used.
CellExplanation ExplainCell(const Grid& grid, const TechniqueSwitches& switches, int row,
                            int column);

}  // namespace grid
