/*
 * Starts programs in a prepared child process and gives tests scratch folders and checks on the
 * files left behind. RunRestricted leaves the pipe work to RunWithPipes and adds only a setup step
 * run between fork and exec. RunTypingWhenIdle forks for itself, because its keys go in burst by
 * burst, each after the child's processor time has stood still. In both, a failed setup shows as
 * exit status 126.
 */
#include "tests/e2e/reliability_spawn.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace grid::e2e {

namespace {

// Sets the child up as the options say; false when it cannot be done.
bool Restrict(const SpawnOptions& options) {
  if (chdir(options.folder.c_str()) != 0) return false;
  // Soft and hard limit are set alike, and the limit survives exec, so the program runs under it.
  if (options.fileSizeLimit) {
    rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  // The group changes first: once setuid has given up the superuser's rights, setgid would be
  // refused. The one number serves as both user and group.
  return !options.user || (setgid(*options.user) == 0 && setuid(*options.user) == 0);
}

using Clock = std::chrono::steady_clock;

// Waits until the process has used no processor time for a while (it blocks for a key).
void WaitUntilIdle(pid_t pid, Clock::time_point deadline) {
  // Idle means four equal readings in a row, about 200 ms: ticks 7, 7, 7, 9 start the count again
  // at 9. A child that has ended also reads as idle, so the loop does not hang on it.
  long before = ProcessorTicks(pid);
  int stableRounds = 0;
  while (stableRounds < 4 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long now = ProcessorTicks(pid);
    stableRounds = now == before ? stableRounds + 1 : 0;
    before = now;
  }
}

}  // namespace

PipeRun RunTypingWhenIdle(const std::string& path, const std::vector<std::string>& bursts,
                          const std::function<bool()>& prepare, int timeoutMs) {
  PipeRun run;
  int in[2], err[2];
  if (pipe(in) != 0 || pipe(err) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(err[1], 2);
    // The child's own copy of in[1] must go too, or its input would never reach the end.
    for (int fd : {in[0], in[1], err[0], err[1]}) close(fd);
    if (!prepare()) _exit(126);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(err[1]);
  // Writing to an ended child now fails instead of killing the test process. The setting stays,
  // and children forked later inherit it.
  signal(SIGPIPE, SIG_IGN);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (const std::string& burst : bursts) {
    WaitUntilIdle(pid, deadline);
    if (write(in[1], burst.data(), burst.size()) < 0) break;
  }
  close(in[1]);
  char bytes[4096];
  pollfd poller{err[0], POLLIN, 0};
  // The 100 ms poll brings the loop back to check the deadline even when the child writes nothing.
  while (Clock::now() < deadline && poll(&poller, 1, 100) >= 0) {
    if (poller.revents == 0) continue;
    const ssize_t n = read(err[0], bytes, sizeof bytes);
    if (n <= 0) break;
    run.err.append(bytes, static_cast<size_t>(n));
  }
  close(err[0]);
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.status = status;
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Out of time: run.status keeps its initial value, and the killed child is reaped.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return run;
}

PipeRun RunRestricted(const std::string& path, std::string_view input, const SpawnOptions& options,
                      int timeoutMs) {
  return RunWithPipes(path, input, timeoutMs, [&] { return Restrict(options); });
}

int CountSaveTemporaries(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = "." + name + ".";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    // Six characters must follow the prefix: for "kill.txt" the prefix ".kill.txt." has 10, so
    // only names of 16 count.
    if (file.size() == prefix.size() + 6 && file.compare(0, prefix.size(), prefix) == 0) ++count;
  }
  return count;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "grid_faults_XXXXXX").string();
  // mkdtemp fills in the X's in place. On failure path_ stays empty, which the destructor takes as
  // nothing to remove.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  // A folder without write permission could not be emptied, so the owner's rights come back first.
  // The error_code forms keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace grid::e2e
