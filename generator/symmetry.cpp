/*
 * Proves the symmetry tables consistent while compiling, and supplies the run-time steps that draw
 * or relax a type and empty or restore an orbit. Each check is a constexpr function that runs the
 * header's walk and tables over the types, most of them from all 81 cells, and a static_assert
 * turns a false result into a build error. At run time RemoveOrbit fills a record that
 * PutBackOrbit replays to undo the removal. The record holds one removal, so an undo has to come
 * before the next RemoveOrbit into the same record.
 */
#include "generator/symmetry.hpp"

namespace grid {

namespace {

// The checks below loop over this list, so a type left out would go unchecked: a shorter list
// still compiles, its tail filled with value 0, kHalfTurn.
constexpr SymmetryType kAllTypes[kSymmetryTypeCount] = {
    SymmetryType::kHalfTurn,       SymmetryType::kLeftRightMirror,    SymmetryType::kDoubleMirror,
    SymmetryType::kDoubleDiagonal, SymmetryType::kAntiDiagonalMirror, SymmetryType::kQuarterTurn,
    SymmetryType::kFullSymmetry,
};

constexpr bool Contains(const CellOrbit& orbit, Cell cell) {
  for (int k = 0; k < orbit.length; ++k) {
    if (orbit.member[k] == cell) return true;
  }
  return false;
}

// The walk of NextMember visits exactly the fill order of the table, from every cell.
constexpr bool WalkMatchesFillOrder() {
  for (SymmetryType type : kAllTypes) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const CellOrbit walked = FillOrbit(type, {r, c});
        const CellOrbit listed = OrbitByMaps(type, {r, c}, kFillOrder[TypeIndex(type)]);
        for (int k = 0; k < walked.length; ++k) {
          if (!(walked.member[k] == listed.member[k])) return false;
        }
      }
    }
  }
  return true;
}

// OrbitStep comes back to 0 after exactly the orbit's length, never earlier.
constexpr bool StepsCloseEachOrbit() {
  for (SymmetryType type : kAllTypes) {
    int step = 0;
    for (int k = 1; k <= OrbitLength(type); ++k) {
      step = AdvanceOrbitStep(type, step);
      // For length 4 the steps run 1, 2, 3, 0. For length 8 the zero comes from the modulo in
      // AdvanceOrbitStep, not from its comparison with the length.
      if ((step == 0) != (k == OrbitLength(type))) return false;
    }
  }
  return true;
}

// The removal order lists the same maps as the fill order, each once.
constexpr bool RemovalOrderPermutesFillOrder() {
  for (SymmetryType type : kAllTypes) {
    const int t = TypeIndex(type);
    for (int i = 0; i < OrbitLength(type); ++i) {
      int inFill = 0;
      int inRemoval = 0;
      for (int k = 0; k < OrbitLength(type); ++k) {
        inFill += kFillOrder[t][k] == kRemovalOrder[t][i] ? 1 : 0;
        inRemoval += kRemovalOrder[t][k] == kRemovalOrder[t][i] ? 1 : 0;
      }
      // inRemoval counts the map itself, so 1 means no duplicate. With equal lengths, distinct
      // maps that each occur once in the fill order make the two lists permutations of each other.
      if (inFill != 1 || inRemoval != 1) return false;
    }
  }
  return true;
}

// Every cell belongs to its own orbit and to the orbit of each of its members (the
// orbits partition the board), and every orbit reaches into the region.
constexpr bool OrbitsPartitionAndMeetRegion() {
  for (SymmetryType type : kAllTypes) {
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const CellOrbit orbit = FillOrbit(type, {r, c});
        bool inRegion = false;
        for (int k = 0; k < orbit.length; ++k) {
          const Cell member = orbit.member[k];
          if (!Contains(FillOrbit(type, member), {r, c})) return false;
          inRegion = inRegion || InRegion(type, member.row, member.column);
        }
        if (!inRegion) return false;
      }
    }
  }
  return true;
}

// A relaxed type's orbits lie inside the old type's, so symmetric givens stay symmetric.
constexpr bool RelaxationRefines() {
  for (SymmetryType type : kAllTypes) {
    const Relaxation& relaxation = kRelaxation[TypeIndex(type)];
    for (int i = 0; i < relaxation.choices; ++i) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          const CellOrbit wide = FillOrbit(type, {r, c});
          const CellOrbit narrow = FillOrbit(relaxation.target[i], {r, c});
          // For example, a double mirror from (0, 1) covers (0, 1), (0, 7), (8, 7) and (8, 1), and
          // its relaxed half turn covers just (0, 1) and (8, 7).
          for (int k = 0; k < narrow.length; ++k) {
            if (!Contains(wide, narrow.member[k])) return false;
          }
        }
      }
    }
  }
  return true;
}

static_assert(WalkMatchesFillOrder());
static_assert(StepsCloseEachOrbit());
static_assert(RemovalOrderPermutesFillOrder());
static_assert(OrbitsPartitionAndMeetRegion());
static_assert(RelaxationRefines());

}  // namespace

SymmetryType RelaxSymmetry(SymmetryType type, Random& random) {
  const Relaxation& relaxation = kRelaxation[TypeIndex(type)];
  if (relaxation.choices == 0) return type;
  // Returns before RandomBelow, so a forced choice leaves the random sequence where it was.
  if (relaxation.choices == 1) return relaxation.target[0];
  return relaxation.target[random.RandomBelow(relaxation.choices)];
}

SymmetryType DrawSymmetryType(Random& random) {
  // The cast relies on the enumerators being exactly 0 to kSymmetryTypeCount - 1.
  return static_cast<SymmetryType>(random.RandomBelow(kSymmetryTypeCount));
}

void RemoveOrbit(Grid& grid, SymmetryType type, int r, int c, RemovedOrbit& removed) {
  const CellOrbit orbit = RemovalOrbit(type, {r, c});
  removed.count = static_cast<int16_t>(orbit.length);
  for (int k = 0; k < orbit.length; ++k) {
    const Cell member = orbit.member[k];
    removed.entry[k] = {.digit = grid(member.row, member.column),
                        .row = static_cast<int16_t>(member.row),
                        .column = static_cast<int16_t>(member.column)};
  }
  // Needs its own loop: the centre (4, 4) holding 5 is listed twice under a half turn, and
  // emptying it while recording would store 5, then 0, and the put-back would end on 0.
  for (int k = 0; k < orbit.length; ++k) grid(orbit.member[k].row, orbit.member[k].column) = 0;
}

// Leaves the record unchanged; a count of 0 writes nothing, and a repeated cell just gets the same
// digit twice.
void PutBackOrbit(Grid& grid, const RemovedOrbit& removed) {
  for (int k = 0; k < removed.count; ++k) {
    const OrbitEntry& entry = removed.entry[k];
    grid(entry.row, entry.column) = entry.digit;
  }
}

}  // namespace grid
