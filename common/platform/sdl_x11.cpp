#include "common/platform/sdl_x11.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>

namespace grid {

namespace {

void (*lostDisplay)() = nullptr;

int LostConnection(Display*) {
  if (lostDisplay != nullptr) lostDisplay();
  return 0;
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

// Takes one event type out of what this client selected from the input extension on
// `window`, device by device.
void StopExtensionMotion(Display* display, Window window, int type) {
  int count = 0;
  XIEventMask* masks = XIGetSelectedEvents(display, window, &count);
  if (masks == nullptr) return;
  for (int i = 0; i < count; ++i) {
    if (masks[i].mask_len > type / 8) {
      masks[i].mask[type / 8] = static_cast<unsigned char>(masks[i].mask[type / 8] & ~(1 << (type % 8)));
    }
  }
  XISelectEvents(display, window, masks, count);
  XFree(masks);
}

}  // namespace

void StopPointerMotionReports(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
  XSelectInput(info.info.x11.display, info.info.x11.window,
               attributes.your_event_mask & ~(PointerMotionMask | PointerMotionHintMask));
  // SDL also asks for the input extension's pointer moves over the window (and the raw
  // ones of the whole display); everything else it asked for stays.
  StopExtensionMotion(info.info.x11.display, info.info.x11.window, XI_Motion);
  StopExtensionMotion(info.info.x11.display, DefaultRootWindow(info.info.x11.display),
                      XI_RawMotion);
  XFlush(info.info.x11.display);
}

bool PointerInWindow(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned int buttons = 0;
  return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY,
                       &x, &y, &buttons) == True;
}

bool FullScreenAvailable(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  Display* display = info.info.x11.display;
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                         &type, &format, &count, &left, &data) == Success &&
      data != nullptr && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullScreen;
  }
  if (data != nullptr) XFree(data);
  return found;
}

void OnLostXDisplay(SDL_Window* window, void (*lost)()) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  lostDisplay = lost;
  XSetIOErrorHandler(LostConnection);
}

}  // namespace grid
