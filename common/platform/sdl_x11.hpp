#pragma once

struct SDL_Window;

namespace grid {

// What SDL leaves undone for a window on an X display. On any other display these do
// nothing.

// Stops the server from reporting pointer moves over the window: nothing reacts to them,
// and every report would wake the program.
void StopPointerMotionReports(SDL_Window* window);

// Where the pointer is in the window now, in the window's pixels; false when that cannot
// be asked (not an X display). With its moves unreported, SDL's own idea of the pointer's
// place is where it entered the window.
bool PointerInWindow(SDL_Window* window, int& x, int& y);

// Whether the window manager can make the window full screen. SDL takes the window for
// full screen whether or not one did, and would then draw for a size the window never got.
// True on any other display.
bool FullScreenAvailable(SDL_Window* window);

// `lost` runs when the connection to the X server breaks, in place of the X library's own
// message and exit. It must not return, and must not talk to the display again.
void OnLostXDisplay(SDL_Window* window, void (*lost)());

}  // namespace grid
