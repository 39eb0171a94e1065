#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace grid::e2e {

// A program started on a new pseudo-terminal of rows x columns, as a user at a terminal
// runs it, with TERM set to `term` (not inherited: the tests' own may be "dumb"). The test
// holds the terminal's other side: it types and reads what is shown.
class PtyProgram {
 public:
  PtyProgram(const std::string& path, int rows = 25, int columns = 80, const char* term = "xterm");
  // The program with arguments: command[0] is its path.
  PtyProgram(const std::vector<std::string>& command, int rows = 25, int columns = 80,
             const char* term = "xterm");
  ~PtyProgram();  // kills the program if it still runs
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  pid_t pid() const { return pid_; }
  void Type(std::string_view bytes);
  // Reads what the program writes until `text` has appeared (in the raw bytes) or the
  // time is up; returns whether it appeared.
  bool WaitForOutput(std::string_view text, int timeoutMs = 10000);
  // Reads until a row of the terminal, as the program's output leaves it, holds `text`.
  bool WaitForScreen(std::string_view text, int timeoutMs = 10000);
  // Everything the program wrote so far (reads what is pending first).
  const std::string& output();
  // The terminal's modes as the program has set them now.
  termios Modes() const;
  // Waits for the program to end and returns its wait status, or -1 on time-out.
  int WaitForExit(int timeoutMs = 10000);
  // Closes our side: the terminal goes away under the program.
  void HangUp();

 private:
  void ReadAvailable(int timeoutMs);

  bool ScreenHas(std::string_view text) const;

  int rows_;
  int columns_;
  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;  // kept open so the modes can still be read after the program ends
  bool reaped_ = false;
  std::string output_;
};

// The terminal modes a fresh pseudo-terminal starts with (what the shell would have).
termios FreshPtyModes();
bool SameModes(const termios& a, const termios& b);

// A program run with standard input and output as pipes.
struct PipeRun {
  int status = -1;  // wait status
  std::string out;
  std::string err;
};
PipeRun RunWithPipes(const std::string& path, std::string_view input, int timeoutMs = 20000);
// The program with arguments: command[0] is its path.
PipeRun RunWithPipes(const std::vector<std::string>& command, std::string_view input,
                     int timeoutMs = 20000);
// The same, with `prepare` run in the child just before the program starts (a folder, a
// resource limit, another user); it ends the child with status 126 when it fails.
PipeRun RunWithPipes(const std::string& path, std::string_view input, int timeoutMs,
                     const std::function<bool()>& prepare);

// The text's lines, without their '\n'.
std::vector<std::string> Lines(const std::string& text);
// The exit status of a wait status, -1 when the program did not exit (a signal ended it).
int ExitStatus(int waitStatus);
inline int ExitStatus(const PipeRun& run) {
  return ExitStatus(run.status);
}

// Processor ticks (user + system) the process has used, from /proc/<pid>/stat.
long ProcessorTicks(pid_t pid);

}  // namespace grid::e2e
