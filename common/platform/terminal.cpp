#include "common/platform/terminal.hpp"

#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grid {

namespace {

// How long a lone Esc waits for the rest of a sequence before it counts as the Esc key.
constexpr int kEscapeTimeoutMs = 60;
// Empty reads after the input ended before a program polling without waiting is ended.
constexpr int kEmptyReadsBeforeEnd = 1000;

void AppendNumber(std::string& text, int value) {
  text += std::to_string(value);
}

void AppendCursorMove(std::string& text, int row, int column) {
  text += "\x1b[";
  AppendNumber(text, row);
  text += ';';
  AppendNumber(text, column);
  text += 'H';
}

// What the terminal shows for a cell: control bytes would move its cursor, and lone bytes
// of a multi-byte character would garble the row.
char Shown(char ch) {
  const auto code = static_cast<unsigned char>(ch);
  if (code < 0x20 || code == 0x7f) return ' ';
  if (code >= 0x80) return '?';
  return ch;
}

// Whether a character of several bytes (UTF-8) takes exactly one column on a terminal.
// Wide ones (most CJK) and combining ones would shift the rest of the row.
bool TakesOneColumn(const std::string& bytes) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return false;
  const locale_t previous = uselocale(utf8);
  wchar_t wide = 0;
  std::mbstate_t state{};
  const size_t used = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  const bool one = used == bytes.size() && wcwidth(wide) == 1;
  uselocale(previous);
  return one;
}

// The row as the terminal shows it, one text per cell: a character of several bytes (typed
// in a UTF-8 locale) is sent whole when it fits its cell, and as a "?" otherwise.
std::vector<std::string> ShownRow(const TextScreen& screen, int row) {
  std::vector<std::string> cells;
  cells.reserve(static_cast<size_t>(screen.columns()));
  for (int column = 1; column <= screen.columns(); ++column) {
    std::string text = screen.CellText(row, column);
    if (text.size() == 1) {
      text[0] = Shown(text[0]);
    } else if (!TakesOneColumn(text)) {
      text.assign(1, '?');
    }
    cells.push_back(std::move(text));
  }
  return cells;
}

}  // namespace

TerminalOutput::TerminalOutput(const TextScreen& screen, int fd, int terminalRows)
    : screen_(screen),
      fd_(fd),
      out_(fd),
      viewRows_(terminalRows > 0 && terminalRows < screen.rows() ? terminalRows : screen.rows()) {}

void TerminalOutput::TakeTerminalRows() {
  int columns = 0;
  int rows = 0;
  if (!TerminalSize(fd_, columns, rows)) return;
  viewRows_ = rows < screen_.rows() ? rows : screen_.rows();
}

void TerminalOutput::Touch() {
  if (!dirty_) {
    dirty_ = true;
    dirtySinceMs_ = MonotonicMs();
  } else if (MonotonicMs() - dirtySinceMs_ >= kShowDelayMs) {
    Flush();
  }
}

void TerminalOutput::OnLineEnd() {
  Touch();
  if (dirty_ && MonotonicMs() - lastFlushMs_ >= kShowDelayMs) Flush();
}

void TerminalOutput::Flush() {
  if (terminal_modes::TakeRedrawRequest() && drawn_) {
    TakeTerminalRows();
    Invalidate();
  }
  if (!dirty_) return;
  Draw();
  // Before the bytes go out: a signal that comes once they are shown must know the row.
  terminal_modes::SetExitRow(LastUsedTerminalRow());
  out_.Flush();
  lastFlushMs_ = MonotonicMs();
}

void TerminalOutput::Draw() {
  std::string bytes;
  int atRow = 0;  // where the terminal's cursor stands after our bytes; 0: unknown
  int atColumn = 0;
  const auto moveTo = [&](int row, int column) {
    if (row != atRow || column != atColumn) AppendCursorMove(bytes, row, column);
    atRow = row;
    atColumn = column;
  };
  const int top = screen_.cursorRow() > viewRows_ ? screen_.cursorRow() - viewRows_ : 0;
  if (shown_.empty() || cleared_ || top != viewTop_) {
    bytes += "\x1b[0m\x1b[H\x1b[2J";
    atRow = atColumn = 1;
    shown_.assign(static_cast<size_t>(viewRows_),
                  std::vector<std::string>(static_cast<size_t>(screen_.columns()), " "));
    cleared_ = false;
    viewTop_ = top;
  }
  for (int row = 1; row <= viewRows_; ++row) {
    std::vector<std::string> now = ShownRow(screen_, row + viewTop_);
    std::vector<std::string>& shown = shown_[static_cast<size_t>(row - 1)];
    if (now == shown) continue;
    size_t first = 0;
    while (now[first] == shown[first]) ++first;
    size_t last = now.size() - 1;
    while (now[last] == shown[last]) --last;
    for (size_t i = first; i <= last; ++i) {
      moveTo(row, static_cast<int>(i) + 1);
      bytes += now[i];
      // After the last column the terminal waits to wrap, and a terminal may count the
      // columns of a character of several bytes otherwise: the position is not ours to guess.
      atColumn = now[i].size() == 1 && i + 1 < now.size() ? static_cast<int>(i) + 2 : 0;
    }
    shown = std::move(now);
  }
  // Left where the screen's cursor is, so a typed line is edited where it shows.
  moveTo(screen_.cursorRow() - viewTop_, screen_.cursorColumn());
  for (; beeps_ > 0; --beeps_) bytes += '\a';
  out_.Write(bytes);
  dirty_ = false;
  drawn_ = true;
}

int TerminalOutput::LastUsedTerminalRow() const {
  for (int row = viewRows_; row >= 1; --row)
    if (!screen_.RowTrimmed(row + viewTop_).empty()) return row;
  return 0;
}

void TerminalOutput::Finish() {
  Flush();
  terminal_modes::SetExitRow(0);
  if (!drawn_) return;
  std::string bytes;
  const int row = LastUsedTerminalRow();
  if (row == 0) {
    AppendCursorMove(bytes, 1, 1);
  } else {
    AppendCursorMove(bytes, row, 1);
    bytes += "\r\n";  // at the terminal's bottom this scrolls, keeping the last row
  }
  out_.Write(bytes);
  out_.Flush();
}

void TerminalKeyboard::Fill(int timeoutMs) {
  pollfd poller{fd_, POLLIN, 0};
  const int ready = poll(&poller, 1, timeoutMs);
  if (ready < 0) {
    if (errno != EINTR) ended_ = true;
    return;
  }
  if (ready == 0) {
    if (timeoutMs > 0) decoder_.Expire();
    return;
  }
  char bytes[64];
  const ssize_t count = read(fd_, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {  // end of input, or the terminal hung up
    ended_ = true;
    return;
  }
  for (ssize_t i = 0; i < count; ++i) decoder_.Feed(bytes[i]);
  lastByteMs_ = MonotonicMs();
}

std::string TerminalKeyboard::WaitKey() {
  for (;;) {
    if (decoder_.HasKey()) return decoder_.TakeKey();
    if (ended_) {
      decoder_.Expire();
      if (decoder_.HasKey()) continue;
      throw InputEnded{"the terminal closed"};
    }
    if (output_ != nullptr) output_->Flush();
    Fill(decoder_.Pending() ? kEscapeTimeoutMs : -1);
  }
}

std::string TerminalKeyboard::ReadKeyNoWait() {
  if (!decoder_.HasKey()) {
    if (output_ != nullptr) output_->Flush();
    if (!ended_) Fill(0);
    if (decoder_.Pending() && (ended_ || MonotonicMs() - lastByteMs_ >= kEscapeTimeoutMs))
      decoder_.Expire();
  }
  if (decoder_.HasKey()) return decoder_.TakeKey();
  // A program that only ever polls would spin forever on an input that cannot come.
  if (ended_ && ++emptyReadsAtEnd_ > kEmptyReadsBeforeEnd) throw InputEnded{"the terminal closed"};
  return {};
}

bool TerminalSize(int fd, int& columns, int& rows) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return false;
  columns = size.ws_col;
  rows = size.ws_row;
  return true;
}

bool TerminalCanPlaceCursor() {
  const char* name = std::getenv("TERM");
  return name == nullptr || std::string_view(name) != "dumb";
}

namespace terminal_modes {

namespace {

// Shared with the signal handlers, hence plain globals of async-signal-safe types.
volatile sig_atomic_t installed = 0;
volatile sig_atomic_t rawOn = 0;
volatile sig_atomic_t redrawRequested = 0;
volatile sig_atomic_t exitRow = 0;
int inputFd = -1;
int outputFd = -1;
termios savedModes{};
termios rawModes{};

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr size_t kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
struct sigaction previousEnding[kEndingCount];
struct sigaction previousStop;
struct sigaction previousContinue;
struct sigaction previousResize;

void WriteRaw(const char* bytes, size_t length) {
  while (length > 0) {
    const ssize_t n = write(outputFd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<size_t>(n);
  }
}

// Async-signal-safe: the cursor below the last shown row, the saved terminal modes.
void PutBackFromSignal() {
  const int savedErrno = errno;
  const int row = exitRow;
  if (outputFd >= 0 && row > 0) {
    char bytes[32] = "\x1b[";
    size_t length = 2;
    char digits[8];
    int count = 0;
    for (int value = row; value > 0 && count < 8; value /= 10)
      digits[count++] = static_cast<char>('0' + value % 10);
    while (count > 0) bytes[length++] = digits[--count];
    for (const char* tail = ";1H\r\n"; *tail != '\0'; ++tail) bytes[length++] = *tail;
    WriteRaw(bytes, length);
  }
  if (rawOn) tcsetattr(inputFd, TCSANOW, &savedModes);
  errno = savedErrno;
}

// Ctrl-C, kill, a hang-up: end at once, like a console break, with the terminal put back.
// The signal is raised again with its default action so the parent sees how we ended.
void OnEndingSignal(int signal) {
  PutBackFromSignal();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnContinue(int) {
  const int savedErrno = errno;
  if (rawOn) tcsetattr(inputFd, TCSANOW, &rawModes);
  redrawRequested = 1;
  errno = savedErrno;
}

void OnStop(int) {
  PutBackFromSignal();
  struct sigaction self;
  sigaction(SIGTSTP, nullptr, &self);
  std::signal(SIGTSTP, SIG_DFL);
  std::raise(SIGTSTP);  // stops here until SIGCONT
  sigaction(SIGTSTP, &self, nullptr);
  // Where no shell could start the program again (it leads its own session, as under
  // ssh -t or script), the system drops the stop and no SIGCONT follows: take the keys
  // raw again all the same.
  OnContinue(SIGCONT);
}

void OnResize(int) {
  redrawRequested = 1;
}

void Handle(int signal, void (*handler)(int), struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;  // the default action raised again must act at once
  sigaction(signal, &action, previous);
}

}  // namespace

void Install(int keysFd, int screenFd) {
  if (installed || (keysFd < 0 && screenFd < 0)) return;
  inputFd = keysFd;
  outputFd = screenFd;
  for (size_t i = 0; i < kEndingCount; ++i)
    Handle(kEndingSignals[i], OnEndingSignal, &previousEnding[i]);
  Handle(SIGTSTP, OnStop, &previousStop);
  Handle(SIGCONT, OnContinue, &previousContinue);
  Handle(SIGWINCH, OnResize, &previousResize);
  installed = 1;
  if (inputFd >= 0 && tcgetattr(inputFd, &savedModes) == 0) {
    rawModes = savedModes;
    rawModes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    rawModes.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    rawModes.c_cc[VMIN] = 1;
    rawModes.c_cc[VTIME] = 0;
    // TCSAFLUSH drops keys typed before now: the terminal has already echoed them.
    rawOn = 1;
    if (tcsetattr(inputFd, TCSAFLUSH, &rawModes) != 0) rawOn = 0;
  }
}

void Restore() {
  if (!installed) return;
  // No handler may run halfway through: a continue between the modes put back and rawOn
  // cleared would make the terminal raw again, an ending signal after rawOn cleared would
  // leave it raw. Signals that come meanwhile act once the previous handlers are back.
  sigset_t every;
  sigset_t before;
  sigfillset(&every);
  pthread_sigmask(SIG_BLOCK, &every, &before);
  exitRow = 0;
  if (rawOn) {
    // Keys typed but not read were meant for us, not for the shell.
    tcsetattr(inputFd, TCSAFLUSH, &savedModes);
    rawOn = 0;
  }
  for (size_t i = 0; i < kEndingCount; ++i)
    sigaction(kEndingSignals[i], &previousEnding[i], nullptr);
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigaction(SIGCONT, &previousContinue, nullptr);
  sigaction(SIGWINCH, &previousResize, nullptr);
  installed = 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void SetExitRow(int row) {
  exitRow = row;
}

bool TakeRedrawRequest() {
  if (!redrawRequested) return false;
  redrawRequested = 0;
  return true;
}

}  // namespace terminal_modes

}  // namespace grid
