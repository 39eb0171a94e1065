#include "programs/gridpad/gridpad.hpp"

#include <deque>
#include <string>
#include <string_view>

#include "common/dialogs.hpp"
#include "player/recompute.hpp"
#include "programs/gridpad/board_input.hpp"
#include "programs/gridpad/boards.hpp"
#include "programs/gridpad/commands.hpp"
#include "programs/gridpad/explain_line.hpp"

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

// While the board waits, the window's close button and clicks are read as board keys;
// at every other wait (the questions, the file names) they are not.
class BoardReading {
 public:
  explicit BoardReading(Keyboard& keyboard) : keyboard_(keyboard) {
    keyboard_.TakeWindowRequests(true);
  }
  ~BoardReading() { keyboard_.TakeWindowRequests(false); }
  BoardReading(const BoardReading&) = delete;
  BoardReading& operator=(const BoardReading&) = delete;

 private:
  Keyboard& keyboard_;
};

// The next board key: what is left of the keys one read stood for (a click), else the keys
// of the next read.
std::string NextBoardKey(Keyboard& keyboard, PlayerState& state, std::deque<std::string>& pending) {
  while (pending.empty()) {
    for (std::string& key : ReadBoardInput(keyboard.WaitKey(), state))
      pending.push_back(std::move(key));
  }
  std::string key = std::move(pending.front());
  pending.pop_front();
  return key;
}

// Waits for a recognised key and applies it; returns once a key is accepted. A refused
// key keeps the move it made, but nothing is redrawn for it. `?` explains the cursor cell
// on the way and is no key of a cycle.
void ReadAcceptedKey(Keyboard& keyboard, TextScreen& text, PlayerState& state,
                     std::deque<std::string>& pending) {
  const BoardReading reading(keyboard);
  for (;;) {
    do {
      state.key = NextBoardKey(keyboard, state, pending);
      if (state.key == kExplainKey) ShowExplanation(text, state);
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
  // The board keys of a click not yet applied: each is a cycle of its own.
  std::deque<std::string> pending;
  for (;;) {
    if (state.loaded) {
      // Computes and shows the loaded puzzle; no key is read and no cell written.
      state.loaded = false;
      Recompute(state);
      state.key = kNoCommand;
    } else {
      ReadAcceptedKey(console.keyboard, console.text, state, pending);
      RemoveExplanation(console.text, state);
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
