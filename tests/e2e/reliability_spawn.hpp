#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/support/program_run.hpp"

namespace grid::e2e {

// How a program is started for the fault tests: in a folder of its own, optionally with a
// limit on the size a file may grow to (a disk that fills up) or as another user (a folder
// it may not write, which the superuser always could).
struct SpawnOptions {
  std::filesystem::path folder;
  std::optional<rlim_t> fileSizeLimit;
  std::optional<uid_t> user;
};

// Runs the program with standard input and output as pipes, like RunWithPipes.
PipeRun RunRestricted(const std::string& path, std::string_view input, const SpawnOptions& options,
                      int timeoutMs = 60000);

// Runs the program with standard input a pipe and standard error read back, `prepare` run
// in the child first (false ends it with 126). Each burst of keys is written once the
// program has sat idle for a moment, so that it has shown what it had and waits for a
// key, as when a user types; then the input is closed. `out` stays empty.
PipeRun RunTypingWhenIdle(const std::string& path, const std::vector<std::string>& bursts,
                          const std::function<bool()>& prepare, int timeoutMs = 60000);

// The names of the hidden temporary files a save leaves beside `name` in `folder`.
int CountSaveTemporaries(const std::filesystem::path& folder, const std::string& name);

std::string ReadFileBytes(const std::filesystem::path& path);

// A fresh folder under the temporary folder, removed with its content.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace grid::e2e
