#include "common/platform/sdl_x11.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>
#include <dlfcn.h>

namespace grid {

namespace {

// The X libraries are the ones SDL loaded for its X driver: nothing is linked or loaded
// for them here, so the program needs them only where it runs on an X display.
template <typename Function>
Function* Find(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return nullptr;
  void* symbol = dlsym(handle, name);
  dlclose(handle);  // SDL's own reference keeps the library loaded
  return reinterpret_cast<Function*>(symbol);
}

struct X11Calls {
  decltype(&XGetWindowAttributes) getWindowAttributes =
      Find<decltype(XGetWindowAttributes)>("libX11.so.6", "XGetWindowAttributes");
  decltype(&XSelectInput) selectInput = Find<decltype(XSelectInput)>("libX11.so.6", "XSelectInput");
  decltype(&XFlush) flush = Find<decltype(XFlush)>("libX11.so.6", "XFlush");
  decltype(&XFree) free = Find<decltype(XFree)>("libX11.so.6", "XFree");
  decltype(&XQueryPointer) queryPointer =
      Find<decltype(XQueryPointer)>("libX11.so.6", "XQueryPointer");
  decltype(&XInternAtom) internAtom = Find<decltype(XInternAtom)>("libX11.so.6", "XInternAtom");
  decltype(&XGetWindowProperty) getWindowProperty =
      Find<decltype(XGetWindowProperty)>("libX11.so.6", "XGetWindowProperty");
  decltype(&XSetIOErrorHandler) setIOErrorHandler =
      Find<decltype(XSetIOErrorHandler)>("libX11.so.6", "XSetIOErrorHandler");
  // The input extension's; missing when SDL runs without it.
  decltype(&XIGetSelectedEvents) getSelectedEvents =
      Find<decltype(XIGetSelectedEvents)>("libXi.so.6", "XIGetSelectedEvents");
  decltype(&XISelectEvents) selectEvents =
      Find<decltype(XISelectEvents)>("libXi.so.6", "XISelectEvents");

  bool found() const {
    return getWindowAttributes && selectInput && flush && free && queryPointer && internAtom &&
           getWindowProperty && setIOErrorHandler;
  }
};

// Looked up once SDL has opened its display, on the first call.
const X11Calls& X() {
  static const X11Calls calls;
  return calls;
}

void (*lostDisplay)() = nullptr;

int LostConnection(Display*) {
  if (lostDisplay != nullptr) lostDisplay();
  return 0;
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
         X().found();
}

// Takes one event type out of what this client selected from the input extension on
// `window`, device by device.
void StopExtensionEvent(Display* display, Window window, int type) {
  if (!X().getSelectedEvents || !X().selectEvents) return;
  int count = 0;
  XIEventMask* masks = X().getSelectedEvents(display, window, &count);
  if (masks == nullptr) return;
  for (int i = 0; i < count; ++i) {
    if (masks[i].mask_len > type / 8) {
      unsigned char& bits = masks[i].mask[type / 8];
      bits = static_cast<unsigned char>(bits & ~(1 << (type % 8)));
    }
  }
  X().selectEvents(display, window, masks, count);
  X().free(masks);
}

}  // namespace

void StopPointerMotionReports(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  Display* display = info.info.x11.display;
  const Window own = info.info.x11.window;
  XWindowAttributes attributes;
  if (X().getWindowAttributes(display, own, &attributes) == 0) return;
  X().selectInput(display, own,
                  attributes.your_event_mask & ~(PointerMotionMask | PointerMotionHintMask));
  // SDL also asks for the input extension's pointer moves over the window (and the raw
  // ones of the whole display); everything else it asked for stays.
  StopExtensionEvent(display, own, XI_Motion);
  StopExtensionEvent(display, DefaultRootWindow(display), XI_RawMotion);
  X().flush(display);
}

bool PointerInWindow(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned int buttons = 0;
  return X().queryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX,
                          &rootY, &x, &y, &buttons) == True;
}

bool FullScreenAvailable(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  Display* display = info.info.x11.display;
  const Atom supported = X().internAtom(display, "_NET_SUPPORTED", True);
  const Atom fullScreen = X().internAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || fullScreen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (X().getWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                            &type, &format, &count, &left, &data) == Success &&
      data != nullptr && type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullScreen;
  }
  if (data != nullptr) X().free(data);
  return found;
}

void OnLostXDisplay(SDL_Window* window, void (*lost)()) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return;
  lostDisplay = lost;
  X().setIOErrorHandler(LostConnection);
}

}  // namespace grid
