#pragma once

#include <cstdint>

#include "common/geometry.hpp"
#include "common/model.hpp"
#include "rules/pass_observer.hpp"

namespace grid {

// A unit of the cube as it lies while a rule runs: a column, a row, or a box numbered
// row-wise (BoxOf) in that same cube.
enum class PatternUnitKind : uint8_t { kColumn, kRow, kBox };
struct PatternUnit {
  PatternUnitKind kind;
  int8_t index;
};

// One pattern a rule has found, told just before the rule clears for it, in the cube's
// coordinates as it lies. Which fields a rule fills: its digit(s); `base` and `cover` for
// the units a locked candidate, subset or fish rests on (the clearings lie in the cover
// units, or in the one base unit of a subset); `cells` for a subset's cells, a wing's
// pivot and pincers (pivot first), a chain's cells or start; `fins` for a finned fish.
// A rule that clears only at its step's end (the XY-chains) also names the candidates the
// pattern accounts for (`claimed`, cells of its digit).
struct Pattern {
  Mask digits = 0;
  bool byDigit = false;  // each digit is a finding of its own (several digits locked at once)
  uint8_t chainUse = 0;
  int8_t baseCount = 0;
  int8_t coverCount = 0;
  int8_t cellCount = 0;
  int8_t finCount = 0;
  int8_t claimedCount = 0;
  // Only the first *Count entries of each list are written or read: left uninitialised,
  // the lists cost nothing to set up at every report.
  PatternUnit base[4];
  PatternUnit cover[4];
  int8_t cells[81];  // r * 9 + c
  int8_t fins[9];
  int8_t claimed[81];

  void Base(PatternUnitKind kind, int index) { base[baseCount++] = {kind, Index(index)}; }
  void Cover(PatternUnitKind kind, int index) { cover[coverCount++] = {kind, Index(index)}; }
  void AddCell(int r, int c) { cells[cellCount++] = Index(r * 9 + c); }
  void AddFin(int r, int c) { fins[finCount++] = Index(r * 9 + c); }
  void Claim(int r, int c) { claimed[claimedCount++] = Index(r * 9 + c); }

 private:
  static int8_t Index(int i) { return static_cast<int8_t>(i); }
};

// The witness of the plain passes. The rules call a witness only under
// `if constexpr (Witness::kWatching)`, so the plain form compiles without a trace of it (the
// helpers that build patterns are [[maybe_unused]] there), and it runs exactly as before.
struct NoWitness {
  static constexpr bool kWatching = false;
  template <typename MakePattern>
  void Found(MakePattern&&) const {}
};

// The witness of an observed pass: builds each pattern and hands it to the observer with
// the cube as it is just before the pattern's clearings.
class PatternWitness {
 public:
  static constexpr bool kWatching = true;
  PatternWitness(PassObserver& observer, const CandidateCube& cube)
      : observer_(&observer), cube_(&cube) {}
  template <typename MakePattern>
  void Found(MakePattern&& make) const {
    const Pattern pattern = make();
    observer_->Found(pattern, *cube_);
  }
  const CandidateCube& Cube() const { return *cube_; }

 private:
  PassObserver* observer_;
  const CandidateCube* cube_;
};

}  // namespace grid
