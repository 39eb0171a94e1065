#pragma once

#include <cstdint>

#include "common/model.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// A (digit, row, column) of the colour tables.
struct ChainPosition {
  int8_t digit;  // 1..9
  int8_t row;
  int8_t column;
  bool operator==(const ChainPosition&) const = default;
};

// The chains of strong links of one pass. 0 = no chain; +k and -k are the two colours of
// chain k. The rater keeps its chains numbered 1..ChainCount without gaps.
struct RaterChainTables {
  int16_t ChainColour[10][9][9];  // [digit][row][column]; plane 0 is unused
  int16_t ChainCount;
  // Every position that carries a colour, in the order it got one. A colour never goes
  // back to 0, so the merges and recolourings need to visit only these.
  ChainPosition coloured[729];
  int16_t colouredCount;
};

void ClearChains(RaterChainTables& chains);

// Adds the strong link P-Q: P keeps its colour (or takes the opposite of Q's, or starts a
// new chain) and Q takes the colour opposite to P's. When Q already lay on another chain,
// that chain is folded into P's and the highest-numbered chain takes the freed number.
void AddRaterLink(RaterChainTables& chains, ChainPosition p, ChainPosition q);

// Calls link(P, Q) for every strong link of the cube, digit by digit: columns, rows, boxes
// (column-wise box order, cells row by row) holding the digit in exactly two cells, then,
// when `cellLinks` is set, each cell (rows outer) holding the digit and exactly one other.
// A two-candidate cell is therefore offered twice, once from each of its digits.
template <typename Link>
void ForEachStrongLink(const CandidateCube& cube, bool cellLinks, Link&& link);

// The rater's colouring of strong links: chains with two opposite colours, each colour in
// turn assumed true and spread, then every candidate seeing both colours cleared.
void Colouring(CandidateCube& cube);
// The same with a witness told of each assumed colour's chain before its clearings.
void ColouringWitnessed(CandidateCube& cube, PatternWitness witness);

// --- implementation of the template ---

template <typename Link>
void ForEachStrongLink(const CandidateCube& cube, bool cellLinks, Link&& link) {
  auto at = [](int d, int r, int c) {
    return ChainPosition{static_cast<int8_t>(d), static_cast<int8_t>(r), static_cast<int8_t>(c)};
  };
  for (int d = 1; d <= 9; ++d) {
    const Mask bit = DigitBit(d);
    for (int c = 0; c < 9; ++c) {
      int count = 0;
      int first = 0;
      int second = 0;
      for (int r = 0; r < 9 && count <= 2; ++r) {
        if ((cube.mask[r][c] & bit) == 0) continue;
        (count == 0 ? first : second) = r;
        ++count;
      }
      if (count == 2) link(at(d, first, c), at(d, second, c));
    }
    for (int r = 0; r < 9; ++r) {
      int count = 0;
      int first = 0;
      int second = 0;
      for (int c = 0; c < 9 && count <= 2; ++c) {
        if ((cube.mask[r][c] & bit) == 0) continue;
        (count == 0 ? first : second) = c;
        ++count;
      }
      if (count == 2) link(at(d, r, first), at(d, r, second));
    }
    for (int j = 0; j < 9; ++j) {
      int count = 0;
      Cell first{};
      Cell second{};
      for (int k = 0; k < 9 && count <= 2; ++k) {
        const Cell cell = ColumnOrderBoxCell(j, k);
        if ((cube.mask[cell.row][cell.column] & bit) == 0) continue;
        (count == 0 ? first : second) = cell;
        ++count;
      }
      if (count == 2) link(at(d, first.row, first.column), at(d, second.row, second.column));
    }
    if (!cellLinks) continue;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const Mask m = cube.mask[r][c];
        if ((m & bit) == 0 || MaskCount(m) != 2) continue;
        link(at(d, r, c), at(LowestDigit(static_cast<Mask>(m & ~bit)), r, c));
      }
    }
  }
}

}  // namespace grid
