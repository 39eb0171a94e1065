#include "programs/gridpad/gridpad.hpp"

#include <string_view>

#include "common/dialogs.hpp"
#include "programs/gridpad/boards.hpp"
#include "programs/gridpad/commands.hpp"
#include "player/recompute.hpp"

namespace grid {

namespace {

constexpr std::string_view kInstructions[3] = {
    "Type number in box. 0 clears box",
    "i=up m=down j=left k=right",
    "Press e to end",
};
constexpr std::string_view kWarning = "Fatal";
constexpr std::string_view kNoWarning = "     ";
// The key of the first cycle after a load: it matches no command, so every cell is drawn.
constexpr std::string_view kNoCommand = "";

void Recompute(PlayerState& state) {
  state.candidateTotal = RecomputeCandidates(state.grid, state.cube, state.switches);
}

// Waits for a recognised key and applies it; returns once a key is accepted. A refused
// key keeps the move it made, but nothing is redrawn for it.
void ReadAcceptedKey(Keyboard& keyboard, PlayerState& state) {
  for (;;) {
    do {
      state.key = keyboard.WaitKey();
    } while (!IsRecognisedKey(state.key));
    MoveCursor(state, state.key);
    state.entryValue = EntryValue(state, state.key);
    if (IsAccepted(state, state.key, state.entryValue)) return;
  }
}

}  // namespace

void StartUp(PadConsole console, PlayerState& state, const Grid* preloaded) {
  console.graphics.SetGraphicsMode();
  ResetPlayerState(state);
  console.text.ClearScreen();
  if (preloaded != nullptr) {
    // Opened from the command line: as after a load, without the question.
    state.grid = *preloaded;
    state.loaded = true;
  } else {
    state.loaded = LoadDialog(console.text, console.keyboard, state.fileName, state.grid);
  }
  console.text.ClearScreen();
  for (std::string_view line : kInstructions) {
    console.text.PrintText(line);
    console.text.EndLine();
  }
  DrawSwitchPanel(console.text, state.switches);
  ResetCube(state.cube);
  DrawEmptyBoards(console.graphics);
  if (!state.loaded) RedrawBoard(console.graphics, console.text, state, kNoCommand);
}

void KeyLoop(PadConsole console, PlayerState& state) {
  for (;;) {
    if (state.loaded) {
      // Computes and shows the loaded puzzle; no key is read and no cell written.
      state.loaded = false;
      Recompute(state);
      state.key = kNoCommand;
    } else {
      ReadAcceptedKey(console.keyboard, state);
      ApplySwitchKey(state.switches, state.key);
      if (KeyRecomputes(state.key)) {
        state.grid(state.cursorRow, state.cursorColumn) = state.entryValue;
        Recompute(state);
      }
    }
    RedrawBoard(console.graphics, console.text, state, state.key);
    FindContradiction(console.text, state);
    if (state.key == kEndKey) EndDialog(console, state);
  }
}

void FindContradiction(TextScreen& text, PlayerState& state) {
  state.contradiction = PositionIsImpossible(state.cube);
  text.PlaceCursor(kWarningRow, kWarningColumn);
  if (state.contradiction) {
    text.SetTextColour(kWarningColour);
    text.PrintText(kWarning);
    text.EndLine();
    text.Beep();
  } else {
    text.PrintText(kNoWarning);
    text.EndLine();
  }
  text.SetTextColour(15);
}

void EndDialog(PadConsole console, PlayerState& state) {
  // Blanks the three instruction lines; the question is asked from the top left.
  console.graphics.FillBox(0, 0, 260, 23, 0);
  console.text.PlaceCursor(1, 1);
  // Only the entered digits are saved, never the deduced ones.
  SaveDialog(console.text, console.keyboard, state.fileName, state.grid, SaveEcho::kSilent);
}

void RunGridpad(PadConsole console, PlayerState& state, const Grid* preloaded) {
  StartUp(console, state, preloaded);
  KeyLoop(console, state);
}

}  // namespace grid
