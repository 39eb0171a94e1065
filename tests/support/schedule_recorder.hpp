#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/model.hpp"
#include "rules/subsets.hpp"

namespace grid::testing {

// A `Steps` for the pass schedules that runs no rule and writes down each step it is
// asked for, one token each, separated by spaces. The turns are real, so every round's
// open counts are those of its own orientation.
//   S          the singles step (rater, generator)     Sn Sc Sb  the player's naked and
//   P C        pointing, claiming                                hidden singles (columns,
//   HP NP HT NT HQ NQ  subsets in the base lines                 boxes), placed at once
//   bHP ...    subsets in the boxes                    pHP ...   the player's tables
//   X2 X3 X4   plain fish   F2 F3 F4  finned fish      PX        the player's X-wing
//   XY XYZ     the wings    COL  colouring             T Q B     transpose, quarter turn, back
// A subset rule named by a table its pass should not use, or given open counts where
// its pass gives none (or none where it gives them), is written with a trailing "?".
class ScheduleRecorder {
 public:
  const std::string& trace() const { return trace_; }

  void SinglesStep(CandidateCube&, int16_t&) { Add("S"); }
  void GeneratorSingles(CandidateCube&) { Add("S"); }
  void NakedSinglesPlacing(CandidateCube&) { Add("Sn"); }
  void HiddenSinglesInColumnsPlacing(CandidateCube&) { Add("Sc"); }
  void HiddenSinglesInBoxesPlacing(CandidateCube&) { Add("Sb"); }
  void Pointing(CandidateCube&) { Add("P"); }
  void Claiming(CandidateCube&) { Add("C"); }
  void SubsetsInLines(CandidateCube&, const SubsetRule& rule, const int16_t* open) {
    Add(SubsetToken(rule, open));
  }
  void SubsetsInBoxes(CandidateCube&, const SubsetRule& rule, const int16_t* open) {
    Add("b", SubsetToken(rule, open));
  }
  void PlainFish(CandidateCube&, int n) { Add("X", std::to_string(n)); }
  void FinnedFish(CandidateCube&, int n) { Add("F", std::to_string(n)); }
  void PlayerXWing(CandidateCube&) { Add("PX"); }
  void XYWing(CandidateCube&) { Add("XY"); }
  void XYZWing(CandidateCube&) { Add("XYZ"); }
  void Colouring(CandidateCube&) { Add("COL"); }
  void Transpose(CandidateCube& cube) {
    grid::Transpose(cube);
    Add("T");
  }
  void TurnQuarter(CandidateCube& cube) {
    grid::TurnQuarter(cube);
    Add("Q");
  }
  void TurnBack(CandidateCube& cube) {
    grid::TurnBack(cube);
    Add("B");
  }

 protected:
  // Pieces are appended one by one: GCC's -O3 flags "literal + string" as a possible
  // overlapping copy (-Wrestrict), a false positive that would fail the build.
  void Add(std::string_view token, std::string_view suffix = {}) {
    if (!trace_.empty()) trace_ += ' ';
    trace_ += token;
    trace_ += suffix;
  }

 private:
  static std::string SubsetToken(const SubsetRule& rule, const int16_t* open) {
    struct Named {
      const SubsetRule* rule;
      const char* name;
      bool counted;  // the rater's and the generator's tables are gated by open counts
    };
    static const Named kNames[] = {
        {&kHiddenPair, "HP", true},           {&kNakedPair, "NP", true},
        {&kHiddenTriple, "HT", true},         {&kNakedTriple, "NT", true},
        {&kHiddenQuad, "HQ", true},           {&kNakedQuad, "NQ", true},
        {&kPlayerHiddenPair, "pHP", false},   {&kPlayerNakedPair, "pNP", false},
        {&kPlayerHiddenTriple, "pHT", false}, {&kPlayerNakedTriple, "pNT", false},
        {&kPlayerHiddenQuad, "pHQ", false},   {&kPlayerNakedQuad, "pNQ", false},
    };
    for (const Named& named : kNames) {
      if (named.rule != &rule) continue;
      std::string token = named.name;
      if (named.counted != (open != nullptr)) token += '?';
      return token;
    }
    return "subset?";
  }

  std::string trace_;
};

// A cube whose open cells (plane 0 = 0) fill rows 0..rows-1 of columns 0..columns-1, so
// that `columns` base lines are busy in the first orientation and `rows` in the second
// (both at least 2, or 0). Every cell keeps all nine flags, so no cube is complete.
inline CandidateCube CubeWithBusyLines(int columns, int rows) {
  CandidateCube cube;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      cube.mask[r][c] = kAllDigits;
      cube.assigned[r][c] = (r < rows && c < columns) ? 0 : 1;
    }
  }
  return cube;
}

}  // namespace grid::testing
