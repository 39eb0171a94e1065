#pragma once

struct SDL_Window;

namespace grid {

// What SDL leaves undone for a window on an X display. On any other display these do
// nothing.

// Stops the server from reporting pointer moves over the window: nothing reacts to them,
// and every report would wake the program.
void StopPointerMotionReports(SDL_Window* window);

// `lost` runs when the connection to the X server breaks, in place of the X library's own
// message and exit. It must not return, and must not talk to the display again.
void OnLostXDisplay(SDL_Window* window, void (*lost)());

}  // namespace grid
