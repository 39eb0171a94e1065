#pragma once

#include "common/model.hpp"
#include "generator/digit_bands.hpp"

namespace grid {

// Between the digit bands and the cube. The single-candidate rules reach the same state
// whatever order they run in as long as no contradiction arises: each rule that fires
// still fires, with the same effect, in every state the others lead to. So a singles
// closure worked out on the bands, when it ends without a contradiction, is the very cube
// a singles-only Propagate leaves: the same flags, and every cell with one flag assigned
// (the last pass's naked-single scan assigns each one).

// The givens placed on a fresh board, not yet propagated; false when two givens of one
// unit hold the same digit or a value lies outside 0..9 (ApplyGivens then leaves a cube
// the bands cannot stand for).
bool LoadGivens(const Grid& grid, DigitBands& board);
// Givens gathered one at a time with what they take away from a board: the cells they
// hold, and per digit the cells its givens are and see (gathered as the givens come,
// there is no walk over the bits of each digit afterwards, whose length is anyone's
// guess).
struct GivenSet {
  uint32_t given[9][kBands];
  uint32_t seen[9][kBands];
  uint32_t held[kBands];
};
// Digit d (0-based) given in cell i.
void AddToGivenSet(GivenSet& set, int d, int i);
// Givens placed on a board at once, as placing them one by one would leave it; the
// digits whose planes change are marked changed. False when a given's cell no longer
// allows its digit or two givens of one digit see each other.
bool AddGivens(DigitBands& board, const GivenSet& set);
// The candidates of cell i (9r + c) as a cube mask.
Mask CellDigits(const DigitBands& board, int i);
// All flags of the board: CandidateTotal of the cube it stands for.
int BandsTotal(const DigitBands& board);
// The flags digit d (0-based) placed into cell i, of `candidates` (CellDigits), takes
// away: the cell's other candidates and d's places among the cell's peers.
int PlacementLoss(const DigitBands& board, int d, int i, Mask candidates);
// The cube of a board reached without a contradiction: its flags, and plane 0 holding
// the digit of every placed cell.
void WriteCube(const DigitBands& board, CandidateCube& cube);

}  // namespace grid
