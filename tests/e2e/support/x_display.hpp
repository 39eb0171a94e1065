#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/platform/png.hpp"

struct _XDisplay;

namespace grid::e2e {

// Whether `program` is an executable in one of PATH's folders.
bool OnPath(const std::string& program);

// The standard output of a short shell command, without its last line end.
std::string Capture(const std::string& command);

// A virtual X display of its own for one test: Xvfb started on a free display number,
// DISPLAY pointing at it while it lives; killed when the object goes.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // Starts the server with a screen of `size` ("1024x768"); returns whether it came up.
  bool Start(const std::string& size = "1024x768");
  const std::string& name() const { return name_; }
  // Kills the server now, as a crash would, and waits for it to go.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string name_;
};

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
  // Asks the window manager to maximise the window, as its title bar's button does.
  void Maximise(uint64_t window);

 private:
  _XDisplay* display_ = nullptr;
};

// The first difference between what a window shows and a picture `scale` times smaller
// (`wanted(x, y)` as 0xRRGGBB), or an empty text when they match.
template <typename Wanted>
std::string DifferenceAtScale(const RgbImage& shown, int width, int height, int scale,
                              Wanted&& wanted) {
  if (shown.width != width * scale || shown.height != height * scale) {
    return "the window is " + std::to_string(shown.width) + "x" + std::to_string(shown.height) +
           ", not " + std::to_string(width * scale) + "x" + std::to_string(height * scale);
  }
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      const uint32_t want = wanted(x / scale, y / scale);
      if (shown.At(x, y) != want) {
        char text[128];
        std::snprintf(text, sizeof text, "window pixel (%d, %d) at scale %d is %06X, not %06X", x,
                      y, scale, shown.At(x, y), want);
        return text;
      }
    }
  }
  return {};
}

// Starts `program FILE` on the current display (standard input and output on /dev/null),
// types `keys` into its window named "gridpad" and returns the first difference between
// the window and `snapshot`, a picture of the 320x200 screen at scale 2, or an empty text
// once they match (tried for up to ten seconds). The program is killed afterwards.
std::string GridpadWindowAgainstSnapshot(const char* program, const std::string& file,
                                         const std::string& keys, const RgbImage& snapshot,
                                         XClient& x);

// `program --snapshot` of FILE after `keys` (written as snapshot.png in the current
// folder), then the same keys typed into its window on a new virtual display: the first
// thing that went wrong or differs, or an empty text when the window equals the snapshot.
std::string SnapshotAgainstWindow(const char* program, const std::string& file,
                                  const std::string& keys);

}  // namespace grid::e2e
