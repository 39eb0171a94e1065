// Standard streams that are not what a program expects: closed when it starts, a pipe
// whose reader has gone, a device that takes no bytes. No file the program saves may
// take the place of its console, and a console it cannot write ends it with one line on
// standard error and a non-zero status, leaving neither a file nor a temporary behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

bool CloseOutput() {
  return close(STDOUT_FILENO) == 0;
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

INSTANTIATE_TEST_SUITE_P(Programs, Streams, ::testing::ValuesIn(kSavings),
                         [](const ::testing::TestParamInfo<Saving>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace grid::e2e
