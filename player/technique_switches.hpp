#pragma once

#include <cstdint>
#include <string_view>

namespace grid {

// gridpad's technique switches, named by their panel labels, in panel order.
enum class TechniqueSwitch : int16_t {
  b1,  // pointing
  b2,  // claiming
  np,  // naked pairs
  hp,  // hidden pairs
  nt,  // naked triples
  ht,  // hidden triples
  nq,  // naked quads
  hq,  // hidden quads
  xw,  // X-wing
  sf,  // swordfish
  jf,  // jellyfish
  fx,  // finned X-wing
  fs,  // finned swordfish
  fj,  // finned jellyfish
  xy,  // XY-chains
  yz,  // XYZ-wing
  cs,  // chain step: conjugate-pair links
  mc,  // chain step: two-candidate cells as links, same-cell tests
  nl,  // chain step: spread of an assumption across chains
  lp,  // chain step: all of mc and nl, and spread through cells
  fc,  // forcing inside the chain step
};
inline constexpr int kSwitchCount = 21;

// One row of the switch panel: the key that flips the switch, the label drawn at the panel
// row, and the value the switch has when gridpad starts.
struct TechniqueSwitchRow {
  TechniqueSwitch id;
  int16_t panelRow;
  const char* key;
  const char* label;
  int16_t start;
};

// Indexed by the enumerator's value.
inline constexpr TechniqueSwitchRow kTechniqueSwitches[kSwitchCount] = {
    {TechniqueSwitch::b1, 2, "b", "b1:", 1},  {TechniqueSwitch::b2, 3, "g", "b2:", 1},
    {TechniqueSwitch::np, 4, "p", "np:", 1},  {TechniqueSwitch::hp, 5, "w", "hp:", 1},
    {TechniqueSwitch::nt, 6, "t", "nt:", 1},  {TechniqueSwitch::ht, 7, "r", "ht:", 1},
    {TechniqueSwitch::nq, 8, "q", "nq:", 1},  {TechniqueSwitch::hq, 9, "u", "hq:", 1},
    {TechniqueSwitch::xw, 10, "x", "xw:", 1}, {TechniqueSwitch::sf, 11, "s", "sf:", 1},
    {TechniqueSwitch::jf, 12, "v", "jf:", 1}, {TechniqueSwitch::fx, 13, "f", "fx:", 1},
    {TechniqueSwitch::fs, 14, "h", "fs:", 1}, {TechniqueSwitch::fj, 15, "d", "fj:", 1},
    {TechniqueSwitch::xy, 16, "y", "xy:", 1}, {TechniqueSwitch::yz, 17, "z", "yz:", 1},
    {TechniqueSwitch::cs, 18, "c", "cs:", 1}, {TechniqueSwitch::mc, 19, "l", "mc:", 1},
    {TechniqueSwitch::nl, 20, "n", "nl:", 1}, {TechniqueSwitch::lp, 21, "o", "lp:", 1},
    {TechniqueSwitch::fc, 22, "#", "fc:", 0},
};

// The key of the all-switches rule.
inline constexpr std::string_view kAllSwitchesKey = "a";

// The 21 switch values (1 = the pass may use the technique), indexed by TechniqueSwitch.
struct TechniqueSwitches {
  int16_t value[kSwitchCount]{};

  bool On(TechniqueSwitch s) const { return value[static_cast<int>(s)] != 0; }
  void Set(TechniqueSwitch s, bool on) { value[static_cast<int>(s)] = on ? 1 : 0; }
  bool operator==(const TechniqueSwitches&) const = default;
};

TechniqueSwitches StartSwitches();
TechniqueSwitches AllSwitchesOff();

// The switch a key flips, or nullptr when the key is not a switch key. Keys are matched as
// exact texts, so "B" or "bb" are no switch keys.
const TechniqueSwitchRow* SwitchForKey(std::string_view key);

void FlipSwitch(TechniqueSwitches& switches, TechniqueSwitch s);

// Key `a`: if any of the twenty switches other than fc is off, those twenty go on and fc
// keeps its value; if all twenty are on, all twenty-one go off. So `a` never turns fc on.
void ApplyAllSwitchesRule(TechniqueSwitches& switches);

}  // namespace grid
