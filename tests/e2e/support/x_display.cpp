/*
 * Checks that a program's window on a private X server shows the same picture as the program's own
 * snapshot. SnapshotAgainstWindow leads: it makes the snapshot, starts a VirtualDisplay, connects
 * an XClient and passes both pictures' sources to GridpadWindowAgainstSnapshot, which types the
 * keys and compares. The display must be started first, because Start sets DISPLAY in this process
 * and the program and xdotool inherit it from there.
 */
#include "tests/e2e/support/x_display.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/e2e/support/program_run.hpp"

namespace grid::e2e {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// A failed popen and a command that prints nothing both give an empty text, and the exit status is
// dropped, so a caller can judge only by the text.
std::string Capture(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

VirtualDisplay::~VirtualDisplay() {
  Stop();
}

void VirtualDisplay::Stop() {
  // With pid_ back at -1, the destructor does nothing after an explicit Stop. The guard also
  // covers a failed fork: kill with -1 would signal every process we may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

// Xvfb picks a free display number itself and writes it on the descriptor it is given.
bool VirtualDisplay::Start(const std::string& size) {
  int numberPipe[2];
  if (pipe(numberPipe) != 0) return false;
  fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);  // the write end is Xvfb's
  const std::string fd = std::to_string(numberPipe[1]);
  // "1024x768" becomes "1024x768x24"; Grab relies on that depth when it splits a pixel into bytes.
  const std::string screen = size + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    const int nowhere = open("/dev/null", O_RDWR);
    dup2(nowhere, STDIN_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once our copy of the write end is closed, a server that dies early ends the read at once
  // instead of after the 20-second poll.
  close(numberPipe[1]);
  std::string number;
  pollfd ready{numberPipe[0], POLLIN, 0};
  char ch = 0;
  while (poll(&ready, 1, 20000) > 0 && read(numberPipe[0], &ch, 1) == 1 && ch != '\n') {
    number += ch;
  }
  close(numberPipe[0]);
  // pid_ stays set here, so the destructor still ends a server that never reported its number.
  if (number.empty()) return false;
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
  // A toolkit that prefers Wayland would otherwise open its window outside this display.
  unsetenv("WAYLAND_DISPLAY");
  return true;
}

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
      // Each cast keeps the low 8 bits: 0x123456 gives 0x12, 0x34 and 0x56.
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
  // With an empty event mask the server delivers the event to the client that created the window.
  // Nothing here waits for the window to close.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

void XClient::Maximise(uint64_t window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] =
      static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 1;  // asked for by an application
  // This goes to the root window, where a window manager listens with these masks; the event's
  // window field names the one to maximise.
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display_);
}

std::string GridpadWindowAgainstSnapshot(const char* program, const std::string& file,
                                         const std::string& keys, const RgbImage& snapshot,
                                         XClient& x) {
  constexpr int kWidth = 320;
  constexpr int kHeight = 200;
  const pid_t pid = fork();
  if (pid == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    execl(program, program, file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::string id =
      Capture("timeout 20 xdotool search --sync --name '^gridpad$' 2>/dev/null | head -n 1");
  std::string difference = "no window named gridpad";
  if (!id.empty()) {
    // Focus comes first, since the typed keys go to the focused window.
    Capture("xdotool windowfocus --sync " + id);
    // The shell gets the keys inside single quotes, so they must not contain one.
    Capture("xdotool type --delay 40 '" + keys + "'");
    const uint64_t window = std::stoull(id);
    // The program draws the keys in its own time, so a mismatch counts only after 100 tries, 100
    // ms apart.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const RgbImage shown = x.Grab(window);
      // A 960-wide window gives scale 3. A failed grab has width 0, and the minimum of 1 makes it
      // a size difference; at scale 0 the expected size would be 0x0 too and pass as a match.
      const int scale = std::max(1, shown.width / kWidth);
      difference = DifferenceAtScale(shown, kWidth, kHeight, scale,
                                     [&](int px, int py) { return snapshot.At(2 * px, 2 * py); });
      if (difference.empty()) break;
      usleep(100 * 1000);
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return difference;
}

std::string SnapshotAgainstWindow(const char* program, const std::string& file,
                                  const std::string& keys) {
  const PipeRun run =
      RunWithPipes({program, "--snapshot", "snapshot.png", "--keys", keys, file}, "", 120000);
  if (ExitStatus(run) != 0) return "the snapshot failed: " + run.err;
  const RgbImage snapshot = ReadPng("snapshot.png");
  // The comparison reads screen pixel (x, y) at (2x, 2y), up to (638, 398), so the picture must be
  // at scale 2.
  if (snapshot.width != 640) return "the snapshot is " + std::to_string(snapshot.width) + " wide";
  VirtualDisplay display;
  if (!display.Start()) return "Xvfb did not start";
  // Declared after the display, so it is destroyed first and closes its connection while the
  // server still runs.
  XClient x(display.name());
  if (!x.connected()) return "no connection to the virtual display";
  return GridpadWindowAgainstSnapshot(program, file, keys, snapshot, x);
}

}  // namespace grid::e2e
