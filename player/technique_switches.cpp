/*
 * Keeps switch values in an array parallel to the switch table, so one enumerator indexes both;
 * the static_assert stops the build if the table's order drifts.
 */
#include "player/technique_switches.hpp"

namespace grid {

namespace {

constexpr bool TableIsInEnumOrder() {
  for (int i = 0; i < kSwitchCount; ++i) {
    if (static_cast<int>(kTechniqueSwitches[i].id) != i) return false;
    // Panel rows start at 2: b1 (index 0) sits on 2, fc (index 20) on 22.
    if (kTechniqueSwitches[i].panelRow != i + 2) return false;
  }
  return true;
}
static_assert(TableIsInEnumOrder(), "the switch table is indexed by TechniqueSwitch");

constexpr int kForcing = static_cast<int>(TechniqueSwitch::fc);

}  // namespace

TechniqueSwitches StartSwitches() {
  TechniqueSwitches switches;
  for (int i = 0; i < kSwitchCount; ++i) switches.value[i] = kTechniqueSwitches[i].start;
  return switches;
}

TechniqueSwitches AllSwitchesOff() {
  return TechniqueSwitches{};
}

const TechniqueSwitchRow* SwitchForKey(std::string_view key) {
  for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
    if (key == row.key) return &row;
  }
  return nullptr;
}

void FlipSwitch(TechniqueSwitches& switches, TechniqueSwitch s) {
  int16_t& value = switches.value[static_cast<int>(s)];
  // Relies on the value being 0 or 1; a 2 would become -1, still on.
  value = static_cast<int16_t>(1 - value);
}

void ApplyAllSwitchesRule(TechniqueSwitches& switches) {
  // Settled before the second loop writes, so one answer governs the whole panel.
  bool anyOff = false;
  for (int i = 0; i < kSwitchCount; ++i) {
    if (i != kForcing && switches.value[i] == 0) anyOff = true;
  }
  for (int i = 0; i < kSwitchCount; ++i) {
    if (anyOff) {
      if (i != kForcing) switches.value[i] = 1;
    } else {
      switches.value[i] = 0;
    }
  }
}

}  // namespace grid
