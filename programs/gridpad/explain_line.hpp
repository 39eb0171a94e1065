#pragma once

#include <string>
#include <string_view>

#include "common/platform/text_screen.hpp"
#include "player/cell_explanation.hpp"
#include "player/technique_switches.hpp"
#include "programs/gridpad/player_state.hpp"

namespace grid {

// The key that explains the cursor cell. It is no command: it writes the explanation line
// and the board goes on waiting for a key.
inline constexpr std::string_view kExplainKey = "?";

// Where the line goes: the bottom text row, below the boards, which nothing else uses. Its
// last column stays blank: a character there would move the cursor off the screen and
// scroll it.
inline constexpr int kExplainRow = 25;
inline constexpr int kExplainWidth = 39;

// The two letters the line names a rule by: the label of the switch that runs it, "en"
// for an entered digit, "hs" and "ns" for the hidden and naked singles (which no switch
// turns off). The chain step is named by what the assumption that cleared the digit used
// (`chainUse`, ChainUse bits): fc for forcing, else the weakest switch on that gives all of
// it (cs, mc, nl, lp).
std::string_view RuleLabel(PassRule rule, const TechniqueSwitches& switches, uint8_t chainUse = 0);

// The explanation of one cell, at most kExplainWidth characters: the cleared digits
// grouped by the rule that first cleared them, in the order of their lowest digit
// ("4:xw 7:b2 9:fx", "1289:en 5:hs"), then the known digit and what placed it ("=3:ns"),
// or the candidates ("+356"). Where it would not fit, the known digit's rule goes first,
// then the known digit or the candidates.
std::string ExplanationLine(const CellExplanation& explanation, const TechniqueSwitches& switches);

// Writes the explanation of the cursor cell on the explanation row, from a recompute of
// the entries with the switches as they are.
void ShowExplanation(TextScreen& text, PlayerState& state);
// Blanks the explanation row, if an explanation is on it.
void RemoveExplanation(TextScreen& text, PlayerState& state);

}  // namespace grid
