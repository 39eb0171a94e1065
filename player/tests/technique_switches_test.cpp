/*
 * Checks the switch table and the operations on a set of switches against values written out by
 * hand. The table test reaches each row through its key, so the lookup and the row's contents are
 * tested together. The other tests of flipping and of the all-switches rule compare whole
 * TechniqueSwitches values, so a switch changed by accident fails them too.
 */
#include "player/technique_switches.hpp"

#include <gtest/gtest.h>

#include <string>

namespace grid {
namespace {

using S = TechniqueSwitch;

TEST(TechniqueSwitches, PanelTableHasEveryKeyLabelAndStartValue) {
  struct Row {
    S id;
    const char* key;
    const char* label;
    int panelRow;
    int start;
  };
  const Row expected[] = {
      {S::b1, "b", "b1:", 2, 1},  {S::b2, "g", "b2:", 3, 1},  {S::np, "p", "np:", 4, 1},
      {S::hp, "w", "hp:", 5, 1},  {S::nt, "t", "nt:", 6, 1},  {S::ht, "r", "ht:", 7, 1},
      {S::nq, "q", "nq:", 8, 1},  {S::hq, "u", "hq:", 9, 1},  {S::xw, "x", "xw:", 10, 1},
      {S::sf, "s", "sf:", 11, 1}, {S::jf, "v", "jf:", 12, 1}, {S::fx, "f", "fx:", 13, 1},
      {S::fs, "h", "fs:", 14, 1}, {S::fj, "d", "fj:", 15, 1}, {S::xy, "y", "xy:", 16, 1},
      {S::yz, "z", "yz:", 17, 1}, {S::cs, "c", "cs:", 18, 1}, {S::mc, "l", "mc:", 19, 1},
      {S::nl, "n", "nl:", 20, 1}, {S::lp, "o", "lp:", 21, 1}, {S::fc, "#", "fc:", 22, 0},
  };
  // A switch counted in kSwitchCount but given no row here stops the test instead of going
  // unchecked.
  ASSERT_EQ(std::size(expected), static_cast<size_t>(kSwitchCount));
  const TechniqueSwitches start = StartSwitches();
  for (const Row& row : expected) {
    SCOPED_TRACE(row.label);
    const TechniqueSwitchRow* found = SwitchForKey(row.key);
    // Must end the test on null, since the next lines read through the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, row.id);
    EXPECT_EQ(std::string(found->label), row.label);
    EXPECT_EQ(found->panelRow, row.panelRow);
    EXPECT_EQ(start.On(row.id), row.start == 1);
  }
}

TEST(TechniqueSwitches, OnlyExactSwitchKeysAreMatched) {
  // Near misses: no text, the wrong case, a key doubled or followed by another character, and
  // letters and digits that no row uses.
  for (const char* key : {"", "B", "bb", "a", "e", "i", "0", "5", "#?"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(SwitchForKey(key), nullptr);
  }
}

TEST(TechniqueSwitches, FlippingTwiceRestores) {
  TechniqueSwitches switches = StartSwitches();
  FlipSwitch(switches, S::fc);
  EXPECT_TRUE(switches.On(S::fc));
  FlipSwitch(switches, S::xw);
  EXPECT_FALSE(switches.On(S::xw));
  FlipSwitch(switches, S::xw);
  FlipSwitch(switches, S::fc);
  EXPECT_EQ(switches, StartSwitches());
}

// The rule looks at the twenty switches other than fc. If they are all on, everything goes off, fc
// included; otherwise the twenty go on and fc keeps its value. With yz off and fc on, for example,
// all twenty-one end up on.
TEST(TechniqueSwitches, AllSwitchesKeyNeverTurnsForcingOn) {
  TechniqueSwitches allOn = StartSwitches();
  allOn.Set(S::fc, true);
  TechniqueSwitches twentyOn = StartSwitches();
  TechniqueSwitches oneOffForcingOn = allOn;
  oneOffForcingOn.Set(S::yz, false);
  TechniqueSwitches oneOff = StartSwitches();
  oneOff.Set(S::b1, false);

  struct Case {
    const char* name;
    TechniqueSwitches before;
    TechniqueSwitches after;
  };
  const Case cases[] = {
      {"twenty on, fc off: all off", twentyOn, AllSwitchesOff()},
      {"all twenty-one on: all off", allOn, AllSwitchesOff()},
      {"everything off: twenty on, fc stays off", AllSwitchesOff(), twentyOn},
      {"one off, fc off: twenty on", oneOff, twentyOn},
      {"one off, fc on: everything on", oneOffForcingOn, allOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TechniqueSwitches switches = c.before;
    ApplyAllSwitchesRule(switches);
    EXPECT_EQ(switches, c.after);
  }
}

}  // namespace
}  // namespace grid
