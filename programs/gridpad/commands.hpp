#pragma once

#include <cstdint>
#include <string_view>

#include "programs/gridpad/player_state.hpp"

namespace grid {

// The keys of the key loop: 27 letters and "#" (switches, `a`, `e` and the four moves)
// and the digits 0..9. Keys are exact texts: "E", "bb" or an arrow key are none of them.
inline constexpr std::string_view kCommandLetters = "zscdln#ofhvyeuarwijkmqbpxgt";
inline constexpr std::string_view kEndKey = "e";

bool IsRecognisedKey(std::string_view key);
// `i` up, `m` down, `j` left, `k` right.
bool IsMoveKey(std::string_view key);

// Applies a move key to the cursor, wrapping round the board; other keys leave it.
void MoveCursor(PlayerState& state, std::string_view key);

// The digit a cycle writes into the cursor cell: the key's own value for a digit key, the
// cell's entry for every other key (so a switch key writes back what is there).
int16_t EntryValue(const PlayerState& state, std::string_view key);

// `e` and a 0 always pass; any other value only while it is a candidate of the cursor cell
// and the cell knows no other digit.
bool IsAccepted(const PlayerState& state, std::string_view key, int value);

// Flips the switch of a switch key, or applies the all-switches rule for `a`.
void ApplySwitchKey(TechniqueSwitches& switches, std::string_view key);

// Every accepted key except `e` and the moves writes the entry value and recomputes.
bool KeyRecomputes(std::string_view key);

}  // namespace grid
