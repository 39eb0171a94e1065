/*
 * Runs programs for the end-to-end tests, either on a pseudo-terminal or with pipes for the three
 * standard streams. PtyProgram collects what the program writes in output_, but only while a wait
 * or output() calls ReadAvailable; screen checks replay that whole record through a
 * VirtualTerminal. The RunWithPipes overloads all end in RunCommandWithPipes, which feeds the
 * input, gathers both outputs until they close or time runs out, and then reaps the child. Either
 * way a child still running at the end is killed and waited for.
 */
#include "tests/e2e/support/program_run.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/support/virtual_terminal.hpp"

namespace grid::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit.
int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The command needs at least one word, and that word must be a path, since execv does not search
// PATH. _exit leaves the buffers and exit handlers copied from the test process alone.
[[noreturn]] void ExecProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

PipeRun RunCommandWithPipes(const std::vector<std::string>& command, std::string_view input,
                            int timeoutMs, const std::function<bool()>& prepare);

// Waits for the child; -1 if it has not ended in time.
int WaitFor(pid_t pid, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return status;
    // The child is checked before the clock, so a timeout of 0 still makes one check. A negative
    // result means there is no such child left to wait for.
    if (done < 0 || MsLeft(deadline) == 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

PtyProgram::PtyProgram(const std::string& path, int rows, int columns, const char* term)
    : PtyProgram(std::vector<std::string>{path}, rows, columns, term) {}

PtyProgram::PtyProgram(const std::vector<std::string>& command, int rows, int columns,
                       const char* term)
    : rows_(rows), columns_(columns) {
  // The size is set before the program starts, so the first size it asks for matches the one
  // ScreenHas replays with.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    setenv("TERM", term, 1);
    ExecProgram(command);
  }
  if (pid_ < 0) return;
  // Holding the slave side open keeps the terminal and its modes readable after the program has
  // ended. O_NOCTTY stops it from becoming the test's own controlling terminal.
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  // ReadAvailable reads until nothing is left; on a blocking descriptor its last read would hang.
  fcntl(master_, F_SETFL, O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  // After reaping, the system may give the number to another process, so only an unreaped child is
  // killed.
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

// The bytes pass through the terminal like real keys: "\x03" becomes SIGINT if the terminal's
// modes have signal keys on.
void PtyProgram::Type(std::string_view bytes) {
  if (write(master_, bytes.data(), bytes.size()) < 0) return;
}

// The timeout covers only the wait for the first bytes; after that, whatever is there is taken
// without waiting.
void PtyProgram::ReadAvailable(int timeoutMs) {
  pollfd poller{master_, POLLIN, 0};
  if (poll(&poller, 1, timeoutMs) <= 0) return;
  char bytes[4096];
  ssize_t n;
  while ((n = read(master_, bytes, sizeof bytes)) > 0)
    output_.append(bytes, static_cast<size_t>(n));
}

// Searches everything written since the start, so a text that came earlier, even one since erased,
// matches at once.
bool PtyProgram::WaitForOutput(std::string_view text, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (output_.find(text) == std::string::npos) {
    if (MsLeft(deadline) == 0) return false;
    ReadAvailable(std::min(MsLeft(deadline), 50));
  }
  return true;
}

// Replaying from the start on a fresh terminal judges text as it finally stands, after cursor
// moves and erasing. The text must lie within one row; rows count from 1.
bool PtyProgram::ScreenHas(std::string_view text) const {
  VirtualTerminal terminal(rows_, columns_);
  terminal.Feed(output_);
  for (int row = 1; row <= rows_; ++row)
    if (terminal.RowTrimmed(row).find(text) != std::string::npos) return true;
  return false;
}

bool PtyProgram::WaitForScreen(std::string_view text, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!ScreenHas(text)) {
    if (MsLeft(deadline) == 0) return false;
    ReadAvailable(std::min(MsLeft(deadline), 50));
  }
  return true;
}

// Reads what is waiting first, so the size can mark a point to search from later. Later reads
// append to the same string.
const std::string& PtyProgram::output() {
  ReadAvailable(0);
  return output_;
}

// After HangUp there is no slave descriptor, so the result is all zeros.
termios PtyProgram::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

int PtyProgram::WaitForExit(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Draining on every round matters: a program blocked on a full terminal buffer could not get
    // as far as ending.
    if (master_ >= 0) ReadAvailable(0);
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      // Picks up what the program wrote between the last read and its end.
      if (master_ >= 0) ReadAvailable(0);
      return status;
    }
    if (done < 0 || MsLeft(deadline) == 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Closing the master is what hangs up the terminal. The -1 values keep WaitForExit and the
// destructor off descriptor numbers that may since have been reused.
void PtyProgram::HangUp() {
  close(slave_);
  slave_ = -1;
  close(master_);
  master_ = -1;
}

// Gives the modes a new terminal starts with, as the yardstick for SameModes; all zeros if none
// can be opened.
termios FreshPtyModes() {
  int master = -1;
  int slave = -1;
  termios modes{};
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(slave, &modes);
    close(slave);
    close(master);
  }
  return modes;
}

// Compares the four flag words and the control characters; line speeds are left out.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PipeRun RunWithPipes(const std::string& path, std::string_view input, int timeoutMs) {
  return RunWithPipes(path, input, timeoutMs, [] { return true; });
}

PipeRun RunWithPipes(const std::vector<std::string>& command, std::string_view input,
                     int timeoutMs) {
  return RunCommandWithPipes(command, input, timeoutMs, [] { return true; });
}

PipeRun RunWithPipes(const std::string& path, std::string_view input, int timeoutMs,
                     const std::function<bool()>& prepare) {
  return RunCommandWithPipes({path}, input, timeoutMs, prepare);
}

namespace {

PipeRun RunCommandWithPipes(const std::vector<std::string>& command, std::string_view input,
                            int timeoutMs, const std::function<bool()>& prepare) {
  int in[2], out[2], err[2];
  PipeRun run;
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    if (!prepare()) _exit(126);
    ExecProgram(command);
  }
  // The parent drops the child's ends: while it held a write end of out or err, that stream would
  // never report its end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);  // the program may end before reading all its input
  if (write(in[1], input.data(), input.size()) < 0) {
  }
  // The child sees the end of input after the last byte.
  close(in[1]);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd pollers[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* targets[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0 && MsLeft(deadline) > 0) {
    if (poll(pollers, 2, MsLeft(deadline)) <= 0) break;
    for (int i = 0; i < 2; ++i) {
      // poll skips negative descriptors, so a stream set to -1 drops out while the other is still
      // read; open goes 2, 1, 0.
      if (pollers[i].fd < 0 || pollers[i].revents == 0) continue;
      char bytes[4096];
      const ssize_t n = read(pollers[i].fd, bytes, sizeof bytes);
      if (n > 0) {
        targets[i]->append(bytes, static_cast<size_t>(n));
      } else {
        close(pollers[i].fd);
        pollers[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& poller : pollers)
    if (poller.fd >= 0) close(poller.fd);
  // The streams usually close just before the process ends, so it gets 100 ms more even when the
  // deadline has passed.
  run.status = WaitFor(pid, MsLeft(deadline) + 100);
  // The status stays -1 to tell the caller of the timeout; the wait after the kill leaves no
  // zombie.
  if (run.status == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return run;
}

}  // namespace

// A final newline adds no empty line, but blank lines inside count: "a\n\nb\n" gives "a", "" and
// "b". Carriage returns stay.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Gives -1 for a program ended by a signal, and also for the -1 that stands for a timeout.
int ExitStatus(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

long ProcessorTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The command name in parentheses may hold blanks: count fields after its closing one.
  const size_t close = text.rfind(')');
  // No readable entry for the process, for instance because it has been reaped.
  if (close == std::string::npos) return -1;
  // Skips the parenthesis and the blank, so the first field read is number 3: in "42 (a b) S 1"
  // that is "S".
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int number = 3; fields >> field; ++number) {
    if (number == 14) utime = std::atol(field.c_str());
    if (number == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}

}  // namespace grid::e2e
