#pragma once

#include "common/platform/graphics.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"
#include "programs/gridpad/player_state.hpp"

namespace grid {

inline constexpr int kWarningRow = 23;
inline constexpr int kWarningColumn = 34;
inline constexpr int kWarningColour = 4;

// What gridpad draws on and reads from: the graphics screen, the 40x25 text grid whose
// characters are drawn on it, and the keyboard.
struct PadConsole {
  GraphicsScreen& graphics;
  TextScreen& text;
  Keyboard& keyboard;
};

// Graphics mode, start values, the load question, the instructions, the switch panel and
// the empty boards (with all cells drawn unless a puzzle was loaded: the first cycle of
// the key loop draws a loaded one). The caller has armed the error handler. With
// `preloaded`, that puzzle is taken as loaded and the question is not asked.
void StartUp(PadConsole console, PlayerState& state, const Grid* preloaded = nullptr);

// One cycle per accepted key until `e`; ends the program through the end dialog.
[[noreturn]] void KeyLoop(PadConsole console, PlayerState& state);

// Sets the contradiction flag and shows "Fatal" (with a beep) or blanks at row 23,
// column 34.
void FindContradiction(TextScreen& text, PlayerState& state);

// Blanks the instructions and asks whether to save the entered digits; ends the program.
[[noreturn]] void EndDialog(PadConsole console, PlayerState& state);

// The whole program after the handler is armed; `preloaded` as for StartUp.
[[noreturn]] void RunGridpad(PadConsole console, PlayerState& state,
                             const Grid* preloaded = nullptr);

}  // namespace grid
