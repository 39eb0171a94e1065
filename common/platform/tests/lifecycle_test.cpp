/*
 * Checks RunProgram, which runs a program's flow and turns the way it ends into an exit status and
 * a line on standard error. The flow may return, call EndProgram, or throw RunTimeError or
 * InputEnded; only a RunTimeError reaches the handler. RunCaptured swaps standard error for a pipe
 * during the run so that the text can be compared.
 */
#include "common/platform/lifecycle.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/platform/keyboard.hpp"
#include "common/platform/tests/fd_capture.hpp"

namespace grid {
namespace {

// Runs a program with standard error captured; returns the exit status.
int RunCaptured(const std::function<void()>& flow,
                const std::function<void(const RunTimeError&)>& handler, std::string& stderrText) {
  PipePair capture;
  // The copy keeps the real standard error open while the pipe takes its number; without it there
  // would be nothing to restore.
  const int savedStderr = dup(STDERR_FILENO);
  dup2(capture.writeFd(), STDERR_FILENO);
  const int status = RunProgram("gridtest", flow, handler);
  dup2(savedStderr, STDERR_FILENO);
  close(savedStderr);
  // The pipe's write end is still open here, but its read end is non-blocking, so Drain stops when
  // the pipe is empty instead of waiting.
  stderrText = capture.Drain();
  return status;
}

TEST(RunProgram, HowTheFlowEndsGivesTheStatusAndTheMessage) {
  struct Case {
    const char* name;
    std::function<void()> flow;
    int status;
    const char* stderrText;
    bool handlerRuns;
  };
  const Case cases[] = {
      {"a normal end", [] { EndProgram(); }, 0, "", false},
      {"returning from the flow", [] {}, 0, "", false},
      {"an end with a status", [] { EndProgram(4); }, 4, "", false},
      {"a run-time error",
       [] { throw RunTimeError(ErrorNumber::kFileNotFound, "nofile.txt: No such file"); },
       kExitRunTimeError,
       "gridtest: run-time error 53 (file not found): nofile.txt: No such file\n", true},
      {"an error without a detail", [] { CheckIndex(9, 9); }, kExitRunTimeError,
       "gridtest: run-time error 9 (index out of range)\n", true},
      {"the input ended", [] { throw InputEnded{"standard input ended"}; }, kExitInputEnded,
       "gridtest: the input ended while waiting for a key (standard input ended)\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool handlerRan = false;
    std::string stderrText;
    const int status = RunCaptured(
        c.flow,
        [&](const RunTimeError&) {
          handlerRan = true;
          // EndProgram() gives status 0 when the flow calls it, but from the handler it must not
          // hide the error: the expected status remains kExitRunTimeError.
          EndProgram();
        },
        stderrText);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(stderrText, c.stderrText);
    EXPECT_EQ(handlerRan, c.handlerRuns);
  }
}

TEST(RunProgram, EndActionsRunBeforeTheErrorLineAndAfterTheHandler) {
  std::vector<std::string> events;
  // The action refers to events, which is declared first and so outlives it.
  EndAction restore([&] { events.push_back("restore"); });
  std::string stderrText;
  const int status = RunCaptured([] { throw RunTimeError(ErrorNumber::kDiskFull, "disk full"); },
                                 [&](const RunTimeError& error) {
                                   events.push_back("handler " + std::to_string(error.code()));
                                   // A handler waiting for its key on an ended input still ends
                                   // with the error.
                                   throw InputEnded{"standard input ended"};
                                 },
                                 stderrText);
  // The InputEnded thrown by the handler does not replace the first error, so neither its status
  // nor its message appears.
  EXPECT_EQ(status, kExitRunTimeError);
  EXPECT_EQ(events, (std::vector<std::string>{"handler 61", "restore"}));
  EXPECT_EQ(stderrText, "gridtest: run-time error 61 (disk full)\n");
}

TEST(RunProgram, ErrorLineIsOneLine) {
  const RunTimeError error(ErrorNumber::kBadFileName, "a\nb");
  // The line break in the detail becomes a blank, which keeps the message on one line.
  EXPECT_EQ(ErrorLine("gridpad", error), "gridpad: run-time error 64 (bad file name): a b");
}

}  // namespace
}  // namespace grid
