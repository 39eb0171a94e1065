#include "tests/e2e/window_x11.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace grid::e2e {

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

RgbImage XClient::Grab(uint64_t window) {
  RgbImage grabbed;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return grabbed;
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return grabbed;
  grabbed.width = attributes.width;
  grabbed.height = attributes.height;
  grabbed.rgb.reserve(static_cast<size_t>(3 * grabbed.width * grabbed.height));
  for (int y = 0; y < grabbed.height; ++y) {
    for (int x = 0; x < grabbed.width; ++x) {
      // A 24-bit true-colour display: the pixel value is 0xRRGGBB.
      const unsigned long pixel = XGetPixel(image, x, y);
      grabbed.rgb.push_back(static_cast<uint8_t>(pixel >> 16));
      grabbed.rgb.push_back(static_cast<uint8_t>(pixel >> 8));
      grabbed.rgb.push_back(static_cast<uint8_t>(pixel));
    }
  }
  XDestroyImage(image);
  return grabbed;
}

void XClient::Close(uint64_t window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

}  // namespace grid::e2e
