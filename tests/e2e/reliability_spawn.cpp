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

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

[[noreturn]] void StartChild(const std::string& path, const SpawnOptions& options) {
  if (chdir(options.folder.c_str()) != 0) _exit(126);
  if (options.fileSizeLimit) {
    rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  if (options.user && (setgid(*options.user) != 0 || setuid(*options.user) != 0)) _exit(126);
  execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

PipeRun RunRestricted(const std::string& path, std::string_view input, const SpawnOptions& options,
                      int timeoutMs) {
  int in[2], out[2], err[2];
  PipeRun run;
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return run;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    StartChild(path, options);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  signal(SIGPIPE, SIG_IGN);  // the program may end before reading all its input
  if (write(in[1], input.data(), input.size()) < 0) {
  }
  close(in[1]);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  pollfd pollers[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* targets[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0 && MsLeft(deadline) > 0) {
    if (poll(pollers, 2, MsLeft(deadline)) <= 0) break;
    for (int i = 0; i < 2; ++i) {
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
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      run.status = status;
      break;
    }
    if (MsLeft(deadline) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return run;
}

int CountSaveTemporaries(const std::filesystem::path& folder, const std::string& name) {
  const std::string prefix = "." + name + ".";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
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
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace grid::e2e
