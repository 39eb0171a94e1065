#include "common/platform/sdl_window.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// A key without a character: a zero byte and the PC key code the programs' key
// constants use. Empty for keys that give no key at all (shift, control ...).
std::string KeyWithoutCharacter(SDL_Keycode key) {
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
  if (key >= SDLK_F1 && key <= SDLK_F10) return coded(static_cast<char>(';' + (key - SDLK_F1)));
  return {};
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
  // SDL falls back to an offscreen driver without a display, where no key would ever
  // arrive: refuse instead.
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    throw DisplayUnavailable(
        "no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  // The program's own handlers deal with Ctrl-C and SIGTERM.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw DisplayUnavailable(std::string("no display for the window: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
      std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0) {
    SDL_Quit();
    throw DisplayUnavailable("no display for the window (only an offscreen video driver started)");
  }
  scale_ = scale > 0 ? scale : FittingScale();
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kGraphicsWidth * scale_, kGraphicsHeight * scale_, SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    const std::string why = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable("cannot open the window: " + why);
  }
  SDL_StartTextInput();
  Show();
}

// The window disappears here; SDL itself stays initialised until the process ends, which
// follows at once. Shutting it down would unload the X libraries, and the few bytes they
// never free would then show as leaks that no suppression can name.
SdlWindow::~SdlWindow() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void SdlWindow::Present() {
  if (screen_.changeCount() != shownChanges_) Show();
}

// Each screen pixel becomes a scale x scale square of its palette colour. The scaling is
// done here rather than by a stretching blit, so every window pixel maps back to exactly
// one screen pixel.
void SdlWindow::Show() {
  shownChanges_ = screen_.changeCount();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  uint32_t mapped[kColourCount];
  for (int i = 0; i < kColourCount; ++i) {
    const uint32_t rgb = kPalette[static_cast<size_t>(i)];
    mapped[i] = SDL_MapRGB(surface->format, static_cast<Uint8>(rgb >> 16),
                           static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  }
  const int width = std::min(surface->w, kGraphicsWidth * scale_);
  const int height = std::min(surface->h, kGraphicsHeight * scale_);
  if (surface->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
      const uint8_t* source = screen_.pixels() + (y / scale_) * kGraphicsWidth;
      for (int x = 0; x < width; ++x) row[x] = mapped[source[x / scale_]];
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    for (int y = 0; y < kGraphicsHeight; ++y) {
      for (int x = 0; x < kGraphicsWidth; ++x) {
        SDL_Rect square{x * scale_, y * scale_, scale_, scale_};
        SDL_FillRect(surface, &square, mapped[screen_.pixels()[y * kGraphicsWidth + x]]);
      }
    }
  }
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Show();
      }
      break;
    case SDL_TEXTINPUT:
      // Typed characters arrive here as typed (capitals, "#"); key-down events would
      // report them as unshifted keys.
      for (const char* ch = event.text.text; *ch != '\0'; ++ch) {
        if (*ch >= ' ' && *ch <= '~') keys_.emplace_back(1, *ch);
      }
      break;
    case SDL_KEYDOWN: {
      std::string key = KeyWithoutCharacter(event.key.keysym.sym);
      if (!key.empty()) keys_.push_back(std::move(key));
      break;
    }
    default:
      break;
  }
}

void SdlWindow::ThrowIfClosed() const {
  if (closed_) throw InputEnded{"the window was closed"};
}

std::string SdlWindow::ReadKeyNoWait() {
  Present();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
  ThrowIfClosed();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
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
