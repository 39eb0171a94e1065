#include "common/platform/session.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/platform/pipe.hpp"
#include "common/platform/terminal.hpp"
#include "common/platform/transcript.hpp"

namespace grid {

TextSession::TextSession(int rows, int columns)
    : screen_(rows, columns), endAction_([this] { Restore(); }) {
  const bool keysFromTerminal = isatty(STDIN_FILENO) == 1;
  // A terminal that cannot place its cursor gets the transcript a pipe gets.
  const bool screenOnTerminal = isatty(STDOUT_FILENO) == 1 && TerminalCanPlaceCursor();
  if (screenOnTerminal) {
    int haveColumns = 0;
    int haveRows = 0;
    // No screen of the programs writes the bottom row, so a terminal one row short (the
    // common 80x24) shows them whole. A smaller one would wrap and scroll our rows into a
    // garbled screen.
    const int neededRows = rows - 1;
    const bool sized = TerminalSize(STDOUT_FILENO, haveColumns, haveRows);
    if (sized && (haveColumns < columns || haveRows < neededRows)) {
      std::fprintf(stderr,
                   "%s: the terminal is %d columns by %d rows; this program needs at least "
                   "%d by %d\n",
                   program_invocation_short_name, haveColumns, haveRows, columns, neededRows);
      std::exit(kExitSetupFailed);
    }
    output_ = std::make_unique<TerminalOutput>(screen_, STDOUT_FILENO, sized ? haveRows : 0);
  } else {
    output_ = std::make_unique<TranscriptOutput>(rows, STDOUT_FILENO);
  }
  screen_.SetOutput(output_.get());
  terminal_modes::Install(keysFromTerminal ? STDIN_FILENO : -1,
                          screenOnTerminal ? STDOUT_FILENO : -1);
  if (keysFromTerminal) {
    keyboard_ = std::make_unique<TerminalKeyboard>(STDIN_FILENO, output_.get());
  } else {
    keyboard_ = std::make_unique<PipeKeyboard>(STDIN_FILENO, output_.get());
  }
}

TextSession::~TextSession() {
  Restore();
}

void TextSession::Restore() {
  if (restored_) return;
  restored_ = true;
  output_->Finish();
  terminal_modes::Restore();
}

}  // namespace grid
