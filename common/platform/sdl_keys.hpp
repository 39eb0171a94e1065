#pragma once

#include <SDL_keyboard.h>

#include <string>

namespace grid {

// How the window reads SDL's keys.

// A key without a character: a zero byte and the PC key code the programs' key
// constants use; Enter, Backspace, Esc and Tab as their control characters. Empty for
// keys that give no key at all (shift, control, F11 ...).
std::string KeyWithoutCharacter(SDL_Keycode key);

// The digit of a keypad digit key, or '\0'. The keypad gives its digits whether or not
// Num Lock is on.
char KeypadDigit(SDL_Scancode code);

// F11 and Alt+Enter switch full screen on and off.
bool IsFullScreenKey(const SDL_Keysym& key);

}  // namespace grid
