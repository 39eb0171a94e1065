/*
 * Maps SDL keys to key strings, keeping no state. SdlWindow::HandleKey asks for a keypad digit
 * first, then the full-screen keys, then the rest; Alt+Enter must be caught before
 * KeyWithoutCharacter, which would give a plain Enter.
 */
#include "common/platform/sdl_keys.hpp"

#include "common/platform/keyboard.hpp"

namespace grid {

std::string KeyWithoutCharacter(SDL_Keycode key) {
  // Built from a list of characters, since a C string would end at the zero byte.
  auto coded = [](char code) { return std::string{'\0', code}; };
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "\r";
    case SDLK_BACKSPACE:
      return "\b";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_TAB:
      return "\t";
    case SDLK_UP:
      return kKeyUp;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_HOME:
      return coded('G');
    case SDLK_END:
      return coded('O');
    case SDLK_PAGEUP:
      return coded('I');
    case SDLK_PAGEDOWN:
      return coded('Q');
    case SDLK_INSERT:
      return coded('R');
    case SDLK_DELETE:
      return coded('S');
    default:
      break;
  }
  // The codes run on from ';': F1 gives ';' (59) and F10 gives 'D' (68).
  if (key >= SDLK_F1 && key <= SDLK_F10) return coded(static_cast<char>(';' + (key - SDLK_F1)));
  return {};
}

char KeypadDigit(SDL_Scancode code) {
  // SDL numbers keypad 0 after 9, so it needs its own test.
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
    return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
  return code == SDL_SCANCODE_KP_0 ? '0' : '\0';
}

bool IsFullScreenKey(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

}  // namespace grid
