/*
 * Layers reporting over a step set by hiding its methods with ones of the same name. Singles and
 * turns still run the base's code, while the eliminating rules call the witnessed free functions
 * instead, which report each pattern before clearing it. Every rule step ends in one report of the
 * cube as it then lies. Turns are reported separately, from a view that is tracked here and not
 * read off the cube.
 */
#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/pass_observer.hpp"
#include "rules/pattern_witness.hpp"
#include "rules/rule_steps.hpp"
#include "rules/subsets.hpp"

namespace grid {

// A pass schedule's steps with an observer told after each one which rule ran, of each
// pattern a rule found before its clearings, and after each turn how the cube lies. The schedules
// run over these only when someone asks for an explanation; otherwise they run over the plain
// steps, so the solving loops pay nothing.
template <typename Base>
class ObservedSteps : public Base {
 public:
  // The observer is held by reference, so it must outlive this object.
  explicit ObservedSteps(PassObserver& observer) : observer_(observer) {}

  void SinglesStep(CandidateCube& cube, int16_t& stepCount) {
    Base::SinglesStep(cube, stepCount);
    After(PassRule::kSingles, StepUnits::kLinesAndBoxes, cube);
  }
  void GeneratorSingles(CandidateCube& cube) {
    Base::GeneratorSingles(cube);
    After(PassRule::kHiddenSingles, StepUnits::kLinesAndBoxes, cube);
  }
  void HiddenSinglesInColumnsPlacing(CandidateCube& cube) {
    Base::HiddenSinglesInColumnsPlacing(cube);
    After(PassRule::kHiddenSingles, StepUnits::kLines, cube);
  }
  void HiddenSinglesInBoxesPlacing(CandidateCube& cube) {
    Base::HiddenSinglesInBoxesPlacing(cube);
    After(PassRule::kHiddenSingles, StepUnits::kBoxes, cube);
  }
  void NakedSinglesPlacing(CandidateCube& cube) {
    Base::NakedSinglesPlacing(cube);
    After(PassRule::kNakedSingles, StepUnits::kCells, cube);
  }
  // Base::Pointing is not called, here or in the eliminating steps below, so a change made only in
  // the base does not show in an observed run.
  void Pointing(CandidateCube& cube) {
    grid::PointingWitnessed(cube, Witness(cube));
    After(PassRule::kPointing, StepUnits::kLines, cube);
  }
  void Claiming(CandidateCube& cube) {
    grid::ClaimingWitnessed(cube, Witness(cube));
    After(PassRule::kClaiming, StepUnits::kLines, cube);
  }
  void SubsetsInLines(CandidateCube& cube, const SubsetRule& rule, const int16_t* lineOpen) {
    grid::SubsetsInLinesWitnessed(cube, rule, lineOpen, Witness(cube));
    After(SubsetPassRule(rule), StepUnits::kLines, cube);
  }
  void SubsetsInBoxes(CandidateCube& cube, const SubsetRule& rule, const int16_t* boxOpen) {
    grid::SubsetsInBoxesWitnessed(cube, rule, boxOpen, Witness(cube));
    After(SubsetPassRule(rule), StepUnits::kBoxes, cube);
  }
  void PlainFish(CandidateCube& cube, int n) {
    grid::PlainFishWitnessed(cube, n, Witness(cube));
    After(FishPassRule(n, false), StepUnits::kLines, cube);
  }
  void FinnedFish(CandidateCube& cube, int n) {
    grid::FinnedFishWitnessed(cube, n, Witness(cube));
    After(FishPassRule(n, true), StepUnits::kLines, cube);
  }
  // Reported as kXWing, the same rule PlainFish gives for n = 2.
  void PlayerXWing(CandidateCube& cube) {
    grid::PlayerXWingWitnessed(cube, Witness(cube));
    After(PassRule::kXWing, StepUnits::kLines, cube);
  }
  void XYWing(CandidateCube& cube) {
    grid::XYWingWitnessed(cube, Witness(cube));
    After(PassRule::kXYWing, StepUnits::kCells, cube);
  }
  void XYZWing(CandidateCube& cube) {
    grid::XYZWingWitnessed(cube, Witness(cube));
    After(PassRule::kXYZWing, StepUnits::kCells, cube);
  }
  void Colouring(CandidateCube& cube) {
    grid::ColouringWitnessed(cube, Witness(cube));
    After(PassRule::kColouring, StepUnits::kCells, cube);
  }
  // The rater's and the generator's rounds turn by transposing, forth and back.
  void Transpose(CandidateCube& cube) {
    Base::Transpose(cube);
    // A toggle: forth gives kTransposed, back gives kAsIs. From kQuarterTurn it would also give
    // kAsIs, so transposes must not be mixed into an open quarter turn.
    view_ = view_ == CubeView::kAsIs ? CubeView::kTransposed : CubeView::kAsIs;
    observer_.Turned(view_);
  }
  void TurnQuarter(CandidateCube& cube) {
    Base::TurnQuarter(cube);
    // Set outright rather than combined with the previous view, so each quarter turn needs its
    // TurnBack before the next.
    view_ = CubeView::kQuarterTurn;
    observer_.Turned(view_);
  }
  void TurnBack(CandidateCube& cube) {
    Base::TurnBack(cube);
    view_ = CubeView::kAsIs;
    observer_.Turned(view_);
  }

 protected:
  PatternWitness Witness(const CandidateCube& cube) { return {observer_, cube}; }
  // Called even when the step cleared nothing; the cube passed already has the step's clearings.
  void After(PassRule rule, StepUnits units, const CandidateCube& cube) {
    observer_.AfterStep(rule, units, cube);
  }

 private:
  // Any size other than 2 or 3 is named a quad.
  static constexpr PassRule SubsetPassRule(const SubsetRule& rule) {
    const bool hidden = rule.kind == SubsetKind::kHidden;
    if (rule.size == 2) return hidden ? PassRule::kHiddenPair : PassRule::kNakedPair;
    if (rule.size == 3) return hidden ? PassRule::kHiddenTriple : PassRule::kNakedTriple;
    return hidden ? PassRule::kHiddenQuad : PassRule::kNakedQuad;
  }
  // Any n other than 2 or 3 is named a jellyfish, so FishPassRule(4, true) gives kFinnedJellyfish.
  static constexpr PassRule FishPassRule(int n, bool finned) {
    if (n == 2) return finned ? PassRule::kFinnedXWing : PassRule::kXWing;
    if (n == 3) return finned ? PassRule::kFinnedSwordfish : PassRule::kSwordfish;
    return finned ? PassRule::kFinnedJellyfish : PassRule::kJellyfish;
  }

  PassObserver& observer_;
  // Starts as kAsIs and changes only through the turn methods, so the cube must be unturned when
  // the first step runs.
  CubeView view_ = CubeView::kAsIs;
};

}  // namespace grid
