#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/colouring.hpp"
#include "rules/fish.hpp"
#include "rules/locked_candidates.hpp"
#include "rules/singles.hpp"
#include "rules/subsets.hpp"
#include "rules/wings.hpp"

namespace grid {

// The rules and the board turns as the pass schedules call them. Each schedule is written
// once over a `Steps` type: the passes hand it these, which only forward, and the
// schedules' tests hand it a recorder, so every gate and every step's place is checked by
// name while the passes run exactly the code they always ran.
struct RuleSteps {
  static void SinglesStep(CandidateCube& cube, int16_t& stepCount) {
    grid::SinglesStep(cube, stepCount);
  }
  static void GeneratorSingles(CandidateCube& cube) { grid::GeneratorSingles(cube); }
  static void HiddenSinglesInColumnsPlacing(CandidateCube& cube) {
    grid::HiddenSinglesInColumnsPlacing(cube);
  }
  static void HiddenSinglesInBoxesPlacing(CandidateCube& cube) {
    grid::HiddenSinglesInBoxesPlacing(cube);
  }
  static void NakedSinglesPlacing(CandidateCube& cube) { grid::NakedSinglesPlacing(cube); }
  static void Pointing(CandidateCube& cube) { grid::Pointing(cube); }
  static void Claiming(CandidateCube& cube) { grid::Claiming(cube); }
  static void SubsetsInLines(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen) {
    grid::SubsetsInLines(cube, rule, lineOpen);
  }
  static void SubsetsInBoxes(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen) {
    grid::SubsetsInBoxes(cube, rule, boxOpen);
  }
  static void PlainFish(CandidateCube& cube, int n) { grid::PlainFish(cube, n); }
  static void FinnedFish(CandidateCube& cube, int n) { grid::FinnedFish(cube, n); }
  static void PlayerXWing(CandidateCube& cube) { grid::PlayerXWing(cube); }
  static void XYWing(CandidateCube& cube) { grid::XYWing(cube); }
  static void XYZWing(CandidateCube& cube) { grid::XYZWing(cube); }
  static void Colouring(CandidateCube& cube) { grid::Colouring(cube); }
  static void Transpose(CandidateCube& cube) { grid::Transpose(cube); }
  static void TurnQuarter(CandidateCube& cube) { grid::TurnQuarter(cube); }
  static void TurnBack(CandidateCube& cube) { grid::TurnBack(cube); }
};

}  // namespace grid
