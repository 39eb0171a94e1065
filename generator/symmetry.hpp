#pragma once

#include <cstdint>
#include <optional>

#include "common/model.hpp"
#include "common/platform/numbers.hpp"

namespace grid {

// The symmetry of a generated puzzle: for every cell, the orbit of cells that are all
// givens or all empty. Stored as the 16-bit values 0..6.
enum class SymmetryType : int16_t {
  kHalfTurn = 0,
  kLeftRightMirror = 1,
  kDoubleMirror = 2,
  kDoubleDiagonal = 3,
  kAntiDiagonalMirror = 4,
  kQuarterTurn = 5,
  kFullSymmetry = 6,
};
inline constexpr int kSymmetryTypeCount = 7;
inline constexpr int kMaxOrbitLength = 8;

constexpr int TypeIndex(SymmetryType type) {
  return static_cast<int>(type);
}

// 2, 4 or 8. Members may coincide (a cell on an axis, the centre); the orbit keeps its
// full length all the same and a repeated cell is visited again.
constexpr int OrbitLength(SymmetryType type) {
  constexpr int kLength[kSymmetryTypeCount] = {2, 2, 4, 4, 2, 4, 8};
  return kLength[TypeIndex(type)];
}

// The fill's walk: the member that follows `cell` when `cell` stands at OrbitStep `step`.
// The value computed at the last position of an orbit is not a member and is never used.
constexpr Cell NextMember(SymmetryType type, int step, Cell cell) {
  const int r = cell.row;
  const int c = cell.column;
  switch (type) {
    case SymmetryType::kHalfTurn:
      return {8 - r, 8 - c};
    case SymmetryType::kLeftRightMirror:
      return {r, 8 - c};
    case SymmetryType::kDoubleMirror:
      return step == 1 ? Cell{8 - r, c} : Cell{r, 8 - c};
    case SymmetryType::kDoubleDiagonal:
      return step == 1 ? Cell{c, r} : Cell{8 - c, 8 - r};
    case SymmetryType::kAntiDiagonalMirror:
      return {8 - c, 8 - r};
    case SymmetryType::kQuarterTurn:
      return step == 1 ? Cell{c, 8 - r} : Cell{8 - r, 8 - c};
    case SymmetryType::kFullSymmetry:
      return step % 2 == 1 ? Cell{8 - c, 8 - r} : Cell{r, 8 - c};
  }
  return cell;
}

// OrbitStep after `step`: 0 again once the orbit's length is reached.
constexpr int AdvanceOrbitStep(SymmetryType type, int step) {
  const int next = (step + 1) % kMaxOrbitLength;
  return next == OrbitLength(type) ? 0 : next;
}

// An orbit as a list of cells (repeats kept).
struct CellOrbit {
  Cell member[kMaxOrbitLength]{};
  int length = 0;
};

// The orbit of `start` in the order the fill visits it (the walk above).
constexpr CellOrbit FillOrbit(SymmetryType type, Cell start) {
  CellOrbit orbit;
  orbit.length = OrbitLength(type);
  Cell cell = start;
  for (int k = 0; k < orbit.length; ++k) {
    orbit.member[k] = cell;
    cell = NextMember(type, k, cell);
  }
  return orbit;
}

// The eight maps of the square onto itself that the orbits are made of.
enum class CellMap : int8_t {
  kSame,          // (r, c)
  kHalfTurn,      // (8-r, 8-c)
  kMirrorLeft,    // (r, 8-c)
  kMirrorUp,      // (8-r, c)
  kDiagonal,      // (c, r)
  kAntiDiagonal,  // (8-c, 8-r)
  kTurnRight,     // (c, 8-r)
  kTurnLeft,      // (8-c, r)
};

constexpr Cell MapCell(CellMap map, Cell cell) {
  const int r = cell.row;
  const int c = cell.column;
  switch (map) {
    case CellMap::kSame:
      return {r, c};
    case CellMap::kHalfTurn:
      return {8 - r, 8 - c};
    case CellMap::kMirrorLeft:
      return {r, 8 - c};
    case CellMap::kMirrorUp:
      return {8 - r, c};
    case CellMap::kDiagonal:
      return {c, r};
    case CellMap::kAntiDiagonal:
      return {8 - c, 8 - r};
    case CellMap::kTurnRight:
      return {c, 8 - r};
    case CellMap::kTurnLeft:
      return {8 - c, r};
  }
  return cell;
}

// Each type's orbit as the maps applied to its first member, in the order the fill
// visits them (what the walk above produces) and in the order a removal records them.
// The two orders hold the same maps; the put-back writes in the removal order.
using OrbitMaps = CellMap[kMaxOrbitLength];
inline constexpr OrbitMaps kFillOrder[kSymmetryTypeCount] = {
    {CellMap::kSame, CellMap::kHalfTurn},
    {CellMap::kSame, CellMap::kMirrorLeft},
    {CellMap::kSame, CellMap::kMirrorLeft, CellMap::kHalfTurn, CellMap::kMirrorUp},
    {CellMap::kSame, CellMap::kAntiDiagonal, CellMap::kHalfTurn, CellMap::kDiagonal},
    {CellMap::kSame, CellMap::kAntiDiagonal},
    {CellMap::kSame, CellMap::kHalfTurn, CellMap::kTurnLeft, CellMap::kTurnRight},
    {CellMap::kSame, CellMap::kMirrorLeft, CellMap::kTurnRight, CellMap::kDiagonal,
     CellMap::kHalfTurn, CellMap::kMirrorUp, CellMap::kTurnLeft, CellMap::kAntiDiagonal},
};
inline constexpr OrbitMaps kRemovalOrder[kSymmetryTypeCount] = {
    {CellMap::kSame, CellMap::kHalfTurn},
    {CellMap::kSame, CellMap::kMirrorLeft},
    {CellMap::kSame, CellMap::kMirrorLeft, CellMap::kMirrorUp, CellMap::kHalfTurn},
    {CellMap::kSame, CellMap::kAntiDiagonal, CellMap::kDiagonal, CellMap::kHalfTurn},
    {CellMap::kSame, CellMap::kAntiDiagonal},
    {CellMap::kSame, CellMap::kHalfTurn, CellMap::kTurnRight, CellMap::kTurnLeft},
    {CellMap::kSame, CellMap::kHalfTurn, CellMap::kTurnRight, CellMap::kTurnLeft,
     CellMap::kAntiDiagonal, CellMap::kDiagonal, CellMap::kMirrorLeft, CellMap::kMirrorUp},
};

constexpr CellOrbit OrbitByMaps(SymmetryType type, Cell start, const OrbitMaps& maps) {
  CellOrbit orbit;
  orbit.length = OrbitLength(type);
  for (int k = 0; k < orbit.length; ++k) orbit.member[k] = MapCell(maps[k], start);
  return orbit;
}

// The orbit of `start` in the order a removal records it.
constexpr CellOrbit RemovalOrbit(SymmetryType type, Cell start) {
  return OrbitByMaps(type, start, kRemovalOrder[TypeIndex(type)]);
}

// The cells a removal pass tests: the top-left quarter (rows and columns 0..4) for every
// type, the left half for HalfTurn, LeftRightMirror and DoubleDiagonal, and the triangle
// on and above the anti-diagonal for AntiDiagonalMirror. Every orbit has a member here.
constexpr bool InRegion(SymmetryType type, int r, int c) {
  if (r <= 4 && c <= 4) return true;
  switch (type) {
    case SymmetryType::kHalfTurn:
    case SymmetryType::kLeftRightMirror:
    case SymmetryType::kDoubleDiagonal:
      return c <= 4;
    case SymmetryType::kAntiDiagonalMirror:
      return r + c <= 8;
    default:
      return false;
  }
}

// The smaller types a type may relax to, chosen by RandomBelow(choices); none for 0, 1, 4.
// QuarterTurn has a single target and draws nothing.
struct Relaxation {
  int choices;
  SymmetryType target[3];
};
inline constexpr Relaxation kRelaxation[kSymmetryTypeCount] = {
    {0, {}},                                                            // HalfTurn
    {0, {}},                                                            // LeftRightMirror
    {2, {SymmetryType::kHalfTurn, SymmetryType::kLeftRightMirror}},     // DoubleMirror
    {2, {SymmetryType::kHalfTurn, SymmetryType::kAntiDiagonalMirror}},  // DoubleDiagonal
    {0, {}},                                                            // AntiDiagonalMirror
    {1, {SymmetryType::kHalfTurn}},                                     // QuarterTurn
    {3,
     {SymmetryType::kQuarterTurn, SymmetryType::kDoubleDiagonal,
      SymmetryType::kDoubleMirror}},  // FullSymmetry
};

constexpr bool CanRelax(SymmetryType type) {
  return kRelaxation[TypeIndex(type)].choices > 0;
}

// The relaxed type; a draw is made only where there is a choice. Unchanged for 0, 1, 4.
SymmetryType RelaxSymmetry(SymmetryType type, Random& random);

// A fill's type: RandomBelow(7).
SymmetryType DrawSymmetryType(Random& random);

// The type every fill of a puzzle takes: none for the drawn one, or a type chosen by the
// user. A chosen type replaces the draw's result, but the draw is still made, so every
// later draw stays where it was; a chosen type is never relaxed either.
using SymmetryChoice = std::optional<SymmetryType>;

// The last removal: each member's (column, row, digit), in RemovalOrbit order.
struct OrbitEntry {
  int16_t column;
  int16_t row;
  int16_t digit;
};
struct RemovedOrbit {
  OrbitEntry entry[kMaxOrbitLength]{};
  int16_t count = 0;
};

// Records the orbit of (r, c) with each member's digit, then empties the members. All
// digits are read before any cell is emptied, so a member repeated in the orbit keeps
// its digit in the record.
void RemoveOrbit(Grid& grid, SymmetryType type, int r, int c, RemovedOrbit& removed);
// Writes every recorded digit back, in record order.
void PutBackOrbit(Grid& grid, const RemovedOrbit& removed);

}  // namespace grid
