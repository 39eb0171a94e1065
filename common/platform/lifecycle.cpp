#include "common/platform/lifecycle.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>

#include "common/platform/keyboard.hpp"
#include "common/platform/output_stream.hpp"

namespace grid {

namespace {

EndAction* newestAction = nullptr;

// One line, so the message never spreads over several lines of standard error.
std::string OneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return text;
}

void WriteErrorLine(const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// The handler shows what the program shows; whatever it raises in turn (an ended input
// while it waits for its key, a second error) only ends it sooner.
void RunHandler(const std::function<void(const RunTimeError&)>& handler,
                const RunTimeError& error) {
  try {
    handler(error);
  } catch (const ProgramEnd&) {
  } catch (const RunTimeError&) {
  } catch (const InputEnded&) {
  } catch (...) {
  }
}

}  // namespace

void PrepareStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is taken, which is `fd` itself: the lower ones are open.
    const int null = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  // A console that is a broken pipe is a failed write, which ends the program with a
  // word, after any save in progress.
  std::signal(SIGPIPE, SIG_IGN);
}

void EndProgram(int exitStatus) {
  throw ProgramEnd{exitStatus};
}

const char* ErrorMeaning(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::kIllegalArgument:
      return "illegal argument";
    case ErrorNumber::kOverflow:
      return "overflow";
    case ErrorNumber::kIndexOutOfRange:
      return "index out of range";
    case ErrorNumber::kBadFileNumber:
      return "bad file number";
    case ErrorNumber::kFileNotFound:
      return "file not found";
    case ErrorNumber::kBadFileMode:
      return "bad file mode";
    case ErrorNumber::kDeviceError:
      return "device error";
    case ErrorNumber::kDiskFull:
      return "disk full";
    case ErrorNumber::kInputPastEnd:
      return "input past end";
    case ErrorNumber::kBadFileName:
      return "bad file name";
  }
  return "unknown error";
}

std::string ErrorLine(const char* programName, const RunTimeError& error) {
  const std::string meaning = ErrorMeaning(error.number());
  std::string line = std::string(programName) + ": run-time error " + std::to_string(error.code()) +
                     " (" + meaning + ")";
  const std::string detail = error.what();
  if (!detail.empty() && detail != meaning) line += ": " + detail;
  return OneLine(line);
}

int RunProgram(const char* programName, const std::function<void()>& flow,
               const std::function<void(const RunTimeError&)>& handler) {
  std::string message;
  int status = 0;
  try {
    flow();
  } catch (const ProgramEnd& end) {
    status = end.exitStatus;
  } catch (const RunTimeError& error) {
    RunHandler(handler, error);
    status = kExitRunTimeError;
    message = ErrorLine(programName, error);
  } catch (const InputEnded& ended) {
    status = kExitInputEnded;
    message = OneLine(std::string(programName) + ": the input ended while waiting for a key" +
                      (ended.reason.empty() ? "" : " (" + ended.reason + ")"));
  } catch (const std::exception& failure) {
    status = kExitInternalError;
    message = OneLine(std::string(programName) + ": internal error: " + failure.what());
  } catch (...) {
    status = kExitInternalError;
    message = std::string(programName) + ": internal error";
  }
  // The screen is shown and the terminal put back before standard error is written, so
  // the line stands below the last screen.
  RunEndActions();
  // The console went away after the flow had done its work (the save included).
  if (status == 0 && ConsoleFailed()) {
    status = kExitRunTimeError;
    message = ErrorLine(programName, ConsoleError());
  }
  if (!message.empty()) WriteErrorLine(message);
  return status;
}

EndAction::EndAction(std::function<void()> action)
    : action_(std::move(action)), previous_(newestAction) {
  newestAction = this;
}

EndAction::~EndAction() {
  for (EndAction** link = &newestAction; *link != nullptr; link = &(*link)->previous_) {
    if (*link == this) {
      *link = previous_;
      return;
    }
  }
}

void RunEndActions() {
  for (EndAction* action = newestAction; action != nullptr; action = action->previous_)
    if (action->action_) {
      try {
        action->action_();
      } catch (...) {
        // Ending goes on: the other actions still restore what they own.
      }
    }
}

}  // namespace grid
