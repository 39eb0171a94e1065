// Standard streams that are not what a program expects: closed when it starts, a pipe
// whose reader has gone, a device that takes no bytes. No file the program saves may
// take the place of its console, and a console it cannot write ends it with one line on
// standard error and a non-zero status, leaving neither a file nor a temporary behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/e2e/reliability_spawn.hpp"
#include "tests/e2e/support/program_run.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;

struct Saving {
  const char* name;
  const char* path;
  const char* keys;  // up to a saved "ab.txt"
  const char* save;  // the same keys from the save question's answer on
};

const Saving kSavings[] = {
    {"gridmake", GRIDMAKE_PATH, "1yab\r", "yab\r"},
    {"gridrate", GRIDRATE_PATH, "yab\r", "yab\r"},
};

// Runs the program in `folder` with its standard output replaced by `replace` (which
// returns false when it cannot), SIGPIPE as a shell leaves it.
PipeRun RunWithOutput(const Saving& saving, const fs::path& folder, bool (*replace)()) {
  return RunWithPipes(saving.path, saving.keys, 60000, [&] {
    std::signal(SIGPIPE, SIG_DFL);
    return chdir(folder.c_str()) == 0 && replace();
  });
}

bool CloseOutput() {
  return close(STDOUT_FILENO) == 0;
}

bool OutputToBrokenPipe() {
  int ends[2];
  if (pipe(ends) != 0) return false;
  close(ends[0]);
  const bool done = dup2(ends[1], STDOUT_FILENO) == STDOUT_FILENO;
  close(ends[1]);
  return done;
}

bool OutputToFullDevice() {
  const int fd = open("/dev/full", O_WRONLY);
  if (fd < 0) return false;
  const bool done = dup2(fd, STDOUT_FILENO) == STDOUT_FILENO;
  close(fd);
  return done;
}

class Streams : public ::testing::TestWithParam<Saving> {};

// Typed as a user types: the echo of the name is still to be shown when the save begins.
TEST_P(Streams, AClosedOutputLeavesTheSavedFileWhole) {
  ScratchFolder scratch;
  const Saving& saving = GetParam();
  const std::string start(saving.keys, std::string_view(saving.keys).find(saving.save));
  const PipeRun run = RunTypingWhenIdle(saving.path, {start, "y", "ab\r"}, [&] {
    return chdir(scratch.path().c_str()) == 0 && CloseOutput();
  });
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.err;
  const std::string saved = ReadFileBytes(scratch.path() / "ab.txt");
  // 861 bytes, or gridmake's 871 + 3 per rating point.
  EXPECT_TRUE(saved.size() == 861 || (saved.size() > 871 && (saved.size() - 871) % 3 == 0))
      << saved.size();
  EXPECT_EQ(saved.rfind("{\\rtf1", 0), 0u) << saved.substr(0, 20);
  EXPECT_TRUE(saved.ends_with("}\r\n"));
}

TEST_P(Streams, AConsoleThatCannotBeWrittenEndsTheProgramWithOneLine) {
  struct Case {
    const char* name;
    bool (*replace)();
    const char* reason;
  } const cases[] = {
      {"a pipe nobody reads", OutputToBrokenPipe, "Broken pipe"},
      {"a full device", OutputToFullDevice, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const PipeRun run = RunWithOutput(GetParam(), scratch.path(), c.replace);
    ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
    const std::string start = std::string(GetParam().name) + ": run-time error 57 (device error): ";
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
    EXPECT_TRUE(fs::is_empty(scratch.path())) << "a file or temporary was left";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Streams, ::testing::ValuesIn(kSavings),
                         [](const ::testing::TestParamInfo<Saving>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace grid::e2e
