#pragma once

#include "common/model.hpp"
#include "player/technique_switches.hpp"
#include "rules/pattern_witness.hpp"

namespace grid {

// The parts of the chain step; each is on when any switch that adds it is on.
struct ChainParts {
  bool cellLinks;      // two-candidate cells link their two digits (lp, mc)
  bool spread;         // an assumption spreads across chains (nl, lp)
  bool spreadInCells;  // the spread also looks at the other digits of a cell (lp)
  bool cellTests;      // the contradiction check and the clear look inside cells (lp, mc)
  bool forcing;        // forcing through units and cells (fc)
};

ChainParts ChainPartsFor(const TechniqueSwitches& switches);

// Strong links joined into two-coloured chains; each colour in turn is assumed true and
// followed, and candidates are cleared where the assumption fails or where a candidate
// sees both colours of the assumed chain. Works on the cube in its real orientation.
void ChainStep(CandidateCube& cube, const ChainParts& parts);
// The same with a witness told of each assumption's clearings before they are made, with
// what the assumption used (ChainUse).
void ChainStepWitnessed(CandidateCube& cube, const ChainParts& parts, PatternWitness witness);

}  // namespace grid
