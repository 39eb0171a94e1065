#include "common/platform/sdl_window.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/platform/lifecycle.hpp"
#include "common/platform/sdl_keys.hpp"
#include "common/platform/sdl_x11.hpp"

namespace grid {

namespace {

constexpr int kDefaultScale = 3;
constexpr int kToneRate = 22050;
constexpr int kToneHertz = 880;
constexpr int kToneMilliseconds = 120;
constexpr int16_t kToneLevel = 4000;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// The largest factor up to 3 at which the window fits the display's usable area.
int FittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kDefaultScale;
  int scale = kDefaultScale;
  while (scale > 1 && (kGraphicsWidth * scale > usable.w || kGraphicsHeight * scale > usable.h)) {
    --scale;
  }
  return scale;
}

// The terminal's bell, when there is a terminal to ring; never an error.
void TerminalBell() {
  const int tty = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  const int target = tty >= 0 ? tty : (isatty(STDERR_FILENO) ? STDERR_FILENO : -1);
  if (target >= 0) {
    const ssize_t written = write(target, "\a", 1);
    static_cast<void>(written);
  }
  if (tty >= 0) close(tty);
}

// ALSA reports a missing sound card on standard error while a device is looked for;
// none of that is the program's to show.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

std::vector<int16_t> Tone() {
  std::vector<int16_t> samples(static_cast<size_t>(kToneRate * kToneMilliseconds / 1000));
  const int halfPeriod = kToneRate / kToneHertz / 2;
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = (static_cast<int>(i) / halfPeriod) % 2 == 0 ? kToneLevel : -kToneLevel;
  }
  return samples;
}

// Set once the X server has gone: from then on nothing may talk to it.
bool displayLost = false;
// Made when the window opens, so nothing is built while the program ends.
std::string lostDisplayLine;

// The X library's own handler would print its message and exit with status 1. Instead the
// program ends as when its input ends, with one line that says why.
void EndOnLostDisplay() {
  displayLost = true;
  RunEndActions();
  size_t done = 0;
  while (done < lostDisplayLine.size()) {
    const ssize_t n =
        write(STDERR_FILENO, lostDisplayLine.data() + done, lostDisplayLine.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  _exit(kExitInputEnded);
}

// Why the video system did not start, naming the display that was tried.
std::string CannotOpen(bool x11, bool wayland) {
  const std::string x11Name = x11 ? std::getenv("DISPLAY") : "";
  const std::string waylandName = wayland ? std::getenv("WAYLAND_DISPLAY") : "";
  if (x11 && wayland)
    return "cannot open display " + x11Name + " or Wayland display " + waylandName;
  if (x11) return "cannot open display " + x11Name;
  return "cannot open Wayland display " + waylandName;
}

// Starts SDL's video on the display that is named, or says why there is none.
void StartVideo() {
  // SDL falls back to an offscreen driver without a display, where no key would ever
  // arrive: refuse instead.
  const bool x11 = Set("DISPLAY");
  const bool wayland = Set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) {
    throw DisplayUnavailable(
        "no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  // Only the kind of display that is named is tried: a failed X display would otherwise
  // fall through to the Wayland driver, whose complaint is about something else.
  if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  // The program's own handlers deal with Ctrl-C and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  bool started = false;
  {
    const QuietStandardError quiet;
    started = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  if (!started) throw DisplayUnavailable(CannotOpen(x11, wayland));
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
      std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0) {
    SDL_Quit();
    throw DisplayUnavailable("no display for the window (only an offscreen video driver started)");
  }
  // The window's pixels are written here at their final size, so X's own framebuffer
  // serves; a 3D driver behind it would only add its threads. (Other displays have no
  // framebuffer but the 3D one.)
  if (std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The session bus library that SDL uses keeps one buffer for the life of the process.
// Said quietly, so standard error holds only what the program writes.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif

SdlWindow::SdlWindow(const GraphicsScreen& screen, int scale, const char* title) : screen_(screen) {
  StartVideo();
  const int first = scale > 0 ? scale : FittingScale();
  {
    const QuietStandardError quiet;
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kGraphicsWidth * first, kGraphicsHeight * first,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  }
  if (window_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable("cannot open the window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, kGraphicsWidth, kGraphicsHeight);
  // Nothing reacts to the pointer moving; only clicks count.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  // Only an X display has the handler; DISPLAY names it.
  const char* display = std::getenv("DISPLAY");
  lostDisplayLine = std::string(title) +
                    ": the input ended while waiting for a key (the connection to display " +
                    (display != nullptr ? display : "") + " was lost)\n";
  OnLostXDisplay(window_, EndOnLostDisplay);
  SDL_StartTextInput();
  // Again when the window is shown, where SDL selects the pointer's moves once more.
  StopPointerMotionReports(window_);
  Show();
}

// The window disappears here; SDL itself stays initialised until the process ends, which
// follows at once. Shutting it down would unload the X libraries, and the few bytes they
// never free would then show as leaks that no suppression can name. Once the display is
// lost, nothing is left to close.
SdlWindow::~SdlWindow() {
  if (displayLost) return;
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::Present() {
  if (screen_.changeCount() != shownChanges_) Show();
}

// Each screen pixel becomes a scale x scale square of its palette colour, at the layout's
// place in the drawable area, black around it. The scaling is done here rather than by a
// stretching blit, so every window pixel maps back to exactly one screen pixel. The
// window's surface has the drawable's size in pixels, so the factor is taken from it.
void SdlWindow::Show() {
  shownChanges_ = screen_.changeCount();
  // SDL sizes the X framebuffer of the window as rows times bytes per row in an int: past
  // that, the product wraps and the pixels written below would run past a buffer too
  // small. Such a window (tens of thousands of pixels each way) stays undrawn until it is
  // made smaller again.
  int pixelWidth = 0, pixelHeight = 0;
  SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
  constexpr int64_t kMostBytesPerPixel = 4;
  if (int64_t{pixelWidth} * pixelHeight * kMostBytesPerPixel > std::numeric_limits<int>::max())
    return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  layout_ = LayoutFor(surface->w, surface->h);
  uint32_t mapped[kColourCount];
  for (int i = 0; i < kColourCount; ++i) {
    const uint32_t rgb = kPalette[static_cast<size_t>(i)];
    mapped[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                           static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const int scale = layout_.scale;
  const int left = std::max(0, layout_.left);
  const int top = std::max(0, layout_.top);
  const int right = std::min(surface->w, layout_.left + kGraphicsWidth * scale);
  const int bottom = std::min(surface->h, layout_.top + kGraphicsHeight * scale);
  if (surface->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = top; y < bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
      const uint8_t* source = screen_.pixels() + ((y - layout_.top) / scale) * kGraphicsWidth;
      for (int x = left; x < right; ++x) row[x] = mapped[source[(x - layout_.left) / scale]];
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    for (int y = 0; y < kGraphicsHeight; ++y) {
      for (int x = 0; x < kGraphicsWidth; ++x) {
        SDL_Rect square{layout_.left + x * scale, layout_.top + y * scale, scale, scale};
        SDL_FillRect(surface, &square, mapped[screen_.pixels()[y * kGraphicsWidth + x]]);
      }
    }
  }
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::ToggleFullScreen() {
  // The desktop's full screen keeps the display's mode; the picture is scaled to it.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full && !FullScreenAvailable(window_)) return;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Show();
}

void SdlWindow::HandleKey(const SDL_Event& event) {
  const SDL_Keysym& key = event.key.keysym;
  keypadDigit_ = KeypadDigit(key.scancode);
  if (keypadDigit_ != '\0') {
    keys_.emplace_back(1, keypadDigit_);
    return;
  }
  if (IsFullScreenKey(key)) {
    ToggleFullScreen();
    return;
  }
  std::string typed = KeyWithoutCharacter(key.sym);
  if (!typed.empty()) keys_.push_back(std::move(typed));
}

// The layout is in drawable pixels. On an X display they are the window's, asked of the
// server; elsewhere SDL's click position is scaled from the window's logical size.
void SdlWindow::HandleClick(const SDL_Event& event) {
  if (event.button.button != SDL_BUTTON_LEFT) return;
  int x = 0, y = 0;
  if (!PointerInWindow(window_, x, y)) {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowSizeInPixels(window_, &pixelWidth, &pixelHeight);
    if (width <= 0 || height <= 0) return;
    x = event.button.x * pixelWidth / width;
    y = event.button.y * pixelHeight / height;
  }
  const std::optional<ScreenPoint> point = ScreenPixelAt(layout_, x, y);
  if (point) keys_.push_back(ClickKey(*point));
}

void SdlWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      // SDL selects pointer moves again once the window is shown.
      if (event.window.event == SDL_WINDOWEVENT_SHOWN) StopPointerMotionReports(window_);
      // One close request each time the close button is pressed.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) keys_.push_back(kKeyClose);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Show();
      }
      break;
    case SDL_TEXTINPUT:
      // Typed characters arrive here as typed (capitals, "#"); key-down events would
      // report them as unshifted keys. A keypad digit came with its key already.
      for (const char* ch = event.text.text; *ch != '\0'; ++ch) {
        if (*ch == keypadDigit_) {
          keypadDigit_ = '\0';
          continue;
        }
        if (*ch >= ' ' && *ch <= '~') keys_.emplace_back(1, *ch);
      }
      break;
    case SDL_KEYDOWN:
      HandleKey(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      HandleClick(event);
      break;
    default:
      break;
  }
}

// Requests are kept in order with the keys, and their meaning is taken when they are read:
// a close pressed on the board and read at the save question ends the program there.
std::string SdlWindow::ReadKeyNoWait() {
  Present();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
  while (!keys_.empty()) {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    if (!takeRequests_) {
      if (key == kKeyClose) EndProgram(0);
      if (ClickPoint(key)) continue;
    }
    return key;
  }
  return {};
}

std::string SdlWindow::WaitKey() {
  for (;;) {
    std::string key = ReadKeyNoWait();
    if (!key.empty()) return key;
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0)
      throw InputEnded{std::string("the window failed: ") + SDL_GetError()};
    Handle(event);
  }
}

void SdlWindow::Beep() {
  if (!audioTried_) {
    audioTried_ = true;
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec wanted{};
      wanted.freq = kToneRate;
      wanted.format = AUDIO_S16SYS;
      wanted.channels = 1;
      wanted.samples = 512;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
  }
  if (audio_ == 0) {
    TerminalBell();
    return;
  }
  static const std::vector<int16_t> tone = Tone();
  // A beep replaces one still sounding rather than queueing behind it.
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(audio_, 0);
}

}  // namespace grid
