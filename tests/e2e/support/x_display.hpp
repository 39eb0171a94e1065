#pragma once

#include <cstdint>
#include <string>

#include "common/platform/png.hpp"

struct _XDisplay;

namespace grid::e2e {

// A client connection to an X display, for looking at a window from outside: what the
// server shows in it, and closing it as a window manager's close button does. Kept apart
// so that the X headers' macros stay out of the tests.
class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The window's contents as the server shows them; width 0 when it cannot be read.
  RgbImage Grab(uint64_t window);
  // Asks the window's program to close it (WM_DELETE_WINDOW).
  void Close(uint64_t window);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace grid::e2e
