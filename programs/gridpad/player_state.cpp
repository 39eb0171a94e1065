/*
 * Puts the state back field by field, so a new field needs its own line here.
 */
#include "programs/gridpad/player_state.hpp"

namespace grid {

void ResetPlayerState(PlayerState& state) {
  state.grid = Grid{};
  ResetCube(state.cube);
  state.cursorRow = 0;
  state.cursorColumn = 0;
  state.cursorDrawn = false;
  state.lastDrawnRow = 0;
  state.lastDrawnColumn = 0;
  state.loaded = false;
  state.key.clear();
  state.entryValue = 0;
  // 81 open cells with nine candidates each: 81 x 9 = 729.
  state.candidateTotal = 729;
  state.contradiction = false;
  state.explanationShown = false;
  state.switches = StartSwitches();
}

}  // namespace grid
