#pragma once

#include <cstdint>
#include <string>

#include "common/model.hpp"
#include "player/technique_switches.hpp"

namespace grid {

// Everything gridpad keeps for the whole run.
struct PlayerState {
  // The digits the user entered or loaded; deduced digits never go here.
  Grid grid;
  // Rebuilt from `grid` and the switches after every change: plane 0 holds every known
  // digit, entered or deduced.
  CandidateCube cube;
  int16_t cursorRow = 0;
  int16_t cursorColumn = 0;
  // The cursor outline has been drawn once, and where it was drawn last.
  bool cursorDrawn = false;
  int16_t lastDrawnRow = 0;
  int16_t lastDrawnColumn = 0;
  // Set by a successful load; the first cycle of the key loop then computes and shows the
  // loaded puzzle without reading a key.
  bool loaded = false;
  std::string key;
  int16_t entryValue = 0;
  int16_t candidateTotal = 729;
  bool contradiction = false;
  // The explanation line of `?` is on the screen; the next accepted key removes it.
  bool explanationShown = false;
  TechniqueSwitches switches;
  // The one file name of the run, for loading and saving; the error handler shows it.
  std::string fileName;
};

// The start values: no entries, cursor at the top left and not yet drawn, the switches as
// the panel starts them. The file name is kept.
void ResetPlayerState(PlayerState& state);

}  // namespace grid
