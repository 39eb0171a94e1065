/*
 * Gives each rule its printed name by using the enum value as an index into a fixed table.
 */
#include "rules/pass_observer.hpp"

namespace grid {

const char* PassRuleName(PassRule rule) {
  // Entries follow PassRule's order; with too few of them the array still compiles and ends in
  // null pointers.
  static constexpr const char* kNames[kPassRuleCount] = {
      "given",        "single",      "hidden single", "naked single",     "pointing",
      "claiming",     "hidden pair", "naked pair",    "X-wing",           "hidden triple",
      "naked triple", "swordfish",   "hidden quad",   "naked quad",       "jellyfish",
      "XY-wing",      "XYZ-wing",    "finned X-wing", "finned swordfish", "finned jellyfish",
      "colouring",    "XY-chains",   "chain step",
  };
  return kNames[static_cast<int>(rule)];
}

}  // namespace grid
