#include "rules/colouring.hpp"

#include "rules/colouring_body.hpp"

namespace grid {

namespace {

int16_t& ColourOf(RaterChainTables& chains, ChainPosition p) {
  return chains.ChainColour[p.digit][p.row][p.column];
}

void SetColour(RaterChainTables& chains, ChainPosition p, int colour) {
  int16_t& entry = ColourOf(chains, p);
  if (entry == 0 && colour != 0) chains.coloured[chains.colouredCount++] = p;
  entry = static_cast<int16_t>(colour);
}

// One position of the merge: chain |q| folded into chain |k|, then whatever now carries
// the highest chain number `top` renumbered to |q|. Both happen in one visit, so a
// position just moved onto chain `top` is renumbered as well.
int MergedColour(int colour, int q, int k, int top) {
  if (Magnitude(colour) == Magnitude(q)) colour = colour == q ? -k : k;
  if (Magnitude(colour) == top) colour = colour == top ? q : -q;
  return colour;
}

void Merge(RaterChainTables& chains, int q, int k) {
  const int top = chains.ChainCount;
  if (top == 0) {
    // Only after a contradictory cube has closed odd cycles: the count can fall to 0 while
    // chains remain, and then every uncoloured position (colour 0) is "on" chain 0 too.
    for (int d = 1; d <= 9; ++d) {
      for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
          const ChainPosition p{static_cast<int8_t>(d), static_cast<int8_t>(r),
                                static_cast<int8_t>(c)};
          SetColour(chains, p, MergedColour(ColourOf(chains, p), q, k, top));
        }
      }
    }
  } else {
    // Uncoloured positions cannot match |q| (q is not 0) nor top (not 0).
    for (int i = 0; i < chains.colouredCount; ++i) {
      int16_t& entry = ColourOf(chains, chains.coloured[i]);
      entry = static_cast<int16_t>(MergedColour(entry, q, k, top));
    }
  }
  --chains.ChainCount;
}

}  // namespace

void ClearChains(RaterChainTables& chains) {
  for (auto& plane : chains.ChainColour) {
    for (auto& line : plane) {
      for (int16_t& colour : line) colour = 0;
    }
  }
  chains.ChainCount = 0;
  chains.colouredCount = 0;
}

void AddRaterLink(RaterChainTables& chains, ChainPosition p, ChainPosition q) {
  const int pColour = ColourOf(chains, p);
  const int qColour = ColourOf(chains, q);
  int k = 0;
  if (pColour == 0 && qColour == 0) {
    ++chains.ChainCount;
    k = chains.ChainCount;
  } else {
    k = pColour != 0 ? pColour : -qColour;
  }
  SetColour(chains, p, k);
  SetColour(chains, q, -k);
  // q == k only when the link closes an odd cycle (a contradictory cube); the merge then
  // runs all the same and the caller's contradiction check has the last word.
  if (qColour != 0 && qColour != -k) Merge(chains, qColour, k);
}

void Colouring(CandidateCube& cube) {
  ColouringBody(cube, NoWitness{});
}

}  // namespace grid
