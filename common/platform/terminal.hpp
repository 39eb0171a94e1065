#pragma once

#include <string>
#include <vector>

#include "common/platform/key_decoder.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/output_stream.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

// Shows a TextScreen at the top left of a terminal with plain VT100 sequences, on the
// normal screen so that the last screen stays readable after the program. The model is the
// truth: changes are only noted, and Flush sends the cells that differ from what the
// terminal shows.
//
// A terminal with fewer rows than the screen (80x24 for the 25-row console) shows the
// screen's top rows; should the cursor go below them, the view moves down with it so that
// the row being written stays in sight.
class TerminalOutput : public FlushingOutput {
 public:
  // `terminalRows` <= 0: the terminal has at least the screen's rows.
  TerminalOutput(const TextScreen& screen, int fd, int terminalRows = 0);

  void OnClear() override {
    cleared_ = true;
    Touch();
  }
  void OnCursorPlaced(int, int) override { Touch(); }
  void OnChar(int, int, char, int) override { Touch(); }
  // A finished line (a progress line, say) is shown soon even if nothing follows it.
  void OnLineEnd() override;
  void OnScroll() override { Touch(); }
  void OnBeep() override {
    ++beeps_;
    Touch();
  }

  void Flush() override;
  // Leaves the cursor at column 1 below the last row in use.
  void Finish() override;
  // The terminal's content is unknown (resized, resumed): redraw everything next time.
  void Invalidate() {
    shown_.clear();
    dirty_ = true;
  }

 private:
  void Touch();
  void Draw();
  // The screen's last row with text, as a row of the terminal (0: none).
  int LastUsedTerminalRow() const;
  // Follows a resize: the rows the terminal has now, if it can tell.
  void TakeTerminalRows();

  const TextScreen& screen_;
  int fd_;
  FdWriter out_;
  int viewRows_;     // screen rows the terminal shows at once
  int viewTop_ = 0;  // screen rows above the view
  // The view's rows as the terminal shows them, one text per cell; empty: unknown.
  std::vector<std::vector<std::string>> shown_;
  bool dirty_ = false;
  long long dirtySinceMs_ = 0;
  long long lastFlushMs_ = 0;
  bool cleared_ = false;
  bool drawn_ = false;
  int beeps_ = 0;
};

// Keys from a terminal in raw mode. WaitKey blocks in poll(); a closed input or a vanished
// terminal throws InputEnded instead of spinning.
class TerminalKeyboard : public Keyboard {
 public:
  // `output` (may be null) is flushed before waiting.
  TerminalKeyboard(int fd, FlushingOutput* output) : fd_(fd), output_(output) {}
  std::string ReadKeyNoWait() override;
  std::string WaitKey() override;

 private:
  // Reads what is there, waiting up to timeoutMs (-1: until something comes).
  void Fill(int timeoutMs);

  int fd_;
  FlushingOutput* output_;
  KeyDecoder decoder_;
  long long lastByteMs_ = 0;
  bool ended_ = false;
  int emptyReadsAtEnd_ = 0;
};

// Raw keys on a terminal and the signal handlers that put it back. One per process.
//  - Raw: no echo, no line editing, no flow control; Ctrl-C still raises SIGINT.
//  - Keys typed before raw mode was on (already echoed by the terminal) are discarded.
//  - SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGABRT restore the terminal and end the process
//    at once, by the signal (SIGPIPE is ignored: a broken console is a failed write);
//    SIGTSTP restores it while stopped and SIGCONT re-enters raw mode.
namespace terminal_modes {
// Installs the handlers; `inputFd` < 0 when the keys do not come from a terminal,
// `outputFd` < 0 when the screen is not shown on one.
void Install(int inputFd, int outputFd);
// Put everything back and remove the handlers. Idempotent.
void Restore();
// The row below which the cursor goes when the process ends on a signal.
void SetExitRow(int row);
// Set by the handlers (resize, resume); read and cleared by the terminal output.
bool TakeRedrawRequest();
}  // namespace terminal_modes

// Columns and rows of the terminal on fd; false when it cannot tell.
bool TerminalSize(int fd, int& columns, int& rows);

// Whether the terminal named by TERM can place its cursor: "dumb" cannot.
bool TerminalCanPlaceCursor();

}  // namespace grid
