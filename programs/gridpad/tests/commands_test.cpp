/*
 * Checks how single keys act on the pad's state by calling the command functions directly, with no
 * screen or scripted keyboard. A key is a string, and the tests follow it from recognition through
 * its value and acceptance at the cursor cell to the switches it changes and whether it asks for a
 * recomputation. State is local to each test, so they can run in any order.
 */
#include "programs/gridpad/commands.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/platform/keyboard.hpp"
#include "tests/support/cube_text.hpp"

namespace grid {
namespace {

using testing::GridFromString;

TEST(CommandKeys, ExactlyTheThirtySevenKeysAreRecognised) {
  int recognised = 0;
  for (int ch = 0; ch < 256; ++ch) {
    const std::string key(1, static_cast<char>(ch));
    if (IsRecognisedKey(key)) ++recognised;
  }
  // The list below names 27 keys that are not digits; with the ten digits that makes 37. The count
  // catches an extra one-byte key that the list would miss.
  EXPECT_EQ(recognised, 37);
  for (const char* key :
       {"z", "s", "c", "d", "l", "n", "#", "o", "f", "h", "v", "y", "e", "u", "a",
        "r", "w", "i", "j", "k", "m", "q", "b", "p", "x", "g", "t", "0", "5", "9"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(IsRecognisedKey(key));
  }
  // Near misses: capitals, longer strings and named keys. The explicit length 2 keeps the leading
  // zero byte, which would otherwise end the text and leave an empty string.
  for (const std::string& key :
       {std::string(), std::string("E"), std::string("A"), std::string("bb"), std::string("1 "),
        std::string(" "), kKeyLeft, kKeyEnter, std::string("\0e", 2)}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(IsRecognisedKey(key));
  }
}

TEST(CommandKeys, MovesWrapRoundTheBoard) {
  struct Case {
    const char* keys;
    int startRow, startColumn, row, column;
  } cases[] = {
      {"i", 0, 0, 8, 0},    {"m", 8, 3, 0, 3},   {"j", 2, 0, 2, 8},    {"k", 2, 8, 2, 0},
      {"imjk", 4, 4, 4, 4}, {"mmm", 7, 1, 1, 1}, {"5a#e", 3, 3, 3, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.keys);
    PlayerState state;
    ResetPlayerState(state);
    state.cursorRow = static_cast<int16_t>(test.startRow);
    state.cursorColumn = static_cast<int16_t>(test.startColumn);
    // Keys go in one at a time on the same state, so wraps add up: "mmm" from row 7 passes 8 and 0
    // and ends on 1.
    for (const char* key = test.keys; *key != '\0'; ++key) MoveCursor(state, std::string(1, *key));
    EXPECT_EQ(state.cursorRow, test.row);
    EXPECT_EQ(state.cursorColumn, test.column);
  }
}

// A digit key stands for its own number; the other keys tried here give back the entry under the
// cursor, 4.
TEST(CommandKeys, EntryValueIsTheDigitOrTheCellsEntry) {
  PlayerState state;
  ResetPlayerState(state);
  state.cursorRow = 2;
  state.cursorColumn = 6;
  state.grid(2, 6) = 4;
  EXPECT_EQ(EntryValue(state, "7"), 7);
  EXPECT_EQ(EntryValue(state, "0"), 0);
  EXPECT_EQ(EntryValue(state, "b"), 4);
  EXPECT_EQ(EntryValue(state, "a"), 4);
  EXPECT_EQ(EntryValue(state, "e"), 4);
}

TEST(CommandKeys, AcceptanceFollowsTheCandidatesAndTheKnownDigit) {
  // Row 0 holds 5 at (0,0); (0,2) is open and may still hold 1..4 and 6..9.
  PlayerState state;
  ResetPlayerState(state);
  state.grid = GridFromString(
      "5........"
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      "........."
      ".........");
  // Fills the cube from the grid, so the 5 at (0,0) takes candidate 5 from (0,2) before the cases
  // ask about it.
  ApplyGivens(state.grid, state.cube);
  struct Case {
    int row, column;
    const char* key;
    int value;
    bool accepted;
  } cases[] = {
      {0, 2, "3", 3, true},   // a candidate of an open cell
      {0, 2, "5", 5, false},  // no longer a candidate
      {0, 2, "0", 0, true},   // clearing is always allowed
      {0, 0, "5", 5, true},   // the digit the cell knows already
      {0, 0, "3", 3, false},  // another digit over an entry
      {0, 0, "0", 0, true},  {0, 0, "e", 5, true}, {0, 2, "e", 0, true},
      {0, 0, "b", 5, true},  // a switch key writes back the entry, which is still possible
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.key) + " at " + std::to_string(test.row) + "," +
                 std::to_string(test.column));
    state.cursorRow = static_cast<int16_t>(test.row);
    state.cursorColumn = static_cast<int16_t>(test.column);
    EXPECT_EQ(IsAccepted(state, test.key, test.value), test.accepted);
  }
  // A deduced digit in plane 0 counts like an entry: only that digit passes.
  state.cube.assigned[4][4] = 6;
  // The mask is narrowed together with the assigned digit, leaving 6 as the sole candidate. The
  // grid stays empty at (4,4), so the answer has to come from the cube.
  state.cube.mask[4][4] = DigitBit(6);
  state.cursorRow = 4;
  state.cursorColumn = 4;
  EXPECT_TRUE(IsAccepted(state, "6", 6));
  EXPECT_FALSE(IsAccepted(state, "7", 7));
}

TEST(CommandKeys, SwitchKeysFlipTheirSwitchAndOnlyTheirs) {
  for (const TechniqueSwitchRow& row : kTechniqueSwitches) {
    SCOPED_TRACE(row.key);
    TechniqueSwitches switches = StartSwitches();
    ApplySwitchKey(switches, row.key);
    for (const TechniqueSwitchRow& other : kTechniqueSwitches) {
      const bool flipped = other.id == row.id;
      // The pressed switch must be the opposite of its start value and the others must still equal
      // theirs. For fc, which starts off, pressing its key must turn it on.
      EXPECT_EQ(switches.On(other.id), flipped ? other.start == 0 : other.start != 0);
    }
  }
  TechniqueSwitches switches = StartSwitches();
  // None of these belongs to a switch, and "B" shows that case matters. "a" is left out because it
  // changes many switches at once.
  for (const char* key : {"e", "i", "5", "0", "B", ""}) ApplySwitchKey(switches, key);
  EXPECT_EQ(switches, StartSwitches());
}

TEST(CommandKeys, AllSwitchesKeyNeverTurnsForcingOn) {
  TechniqueSwitches switches = StartSwitches();  // only fc off
  // fc being off does not count as a switch missing, so the start position is treated as all on
  // and everything goes off.
  ApplySwitchKey(switches, "a");
  EXPECT_EQ(switches, AllSwitchesOff());
  ApplySwitchKey(switches, "a");
  EXPECT_EQ(switches, StartSwitches());
  ApplySwitchKey(switches, "#");
  ApplySwitchKey(switches, "x");  // fc on, xw off
  // With xw off the key turns switches on, and fc keeps the value it had, here on. The next press
  // finds all on and clears fc too.
  ApplySwitchKey(switches, "a");
  EXPECT_TRUE(switches.On(TechniqueSwitch::xw));
  EXPECT_TRUE(switches.On(TechniqueSwitch::fc));
  ApplySwitchKey(switches, "a");
  EXPECT_EQ(switches, AllSwitchesOff());
}

TEST(CommandKeys, OnlyCellAndSwitchKeysRecompute) {
  for (const char* key : {"e", "i", "j", "k", "m"}) EXPECT_FALSE(KeyRecomputes(key)) << key;
  for (const char* key : {"0", "9", "a", "b", "#", "z"}) EXPECT_TRUE(KeyRecomputes(key)) << key;
}

}  // namespace
}  // namespace grid
