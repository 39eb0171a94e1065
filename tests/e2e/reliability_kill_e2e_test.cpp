// A save killed at any moment (SIGKILL: no handler runs) must leave the named file whole:
// its old content or the complete new one, never a mix or a cut. The saver writes two
// puzzles over one name for ever; each round kills it after a different short delay.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include "common/puzzle_file.hpp"
#include "tests/e2e/reliability_puzzles.hpp"
#include "tests/e2e/reliability_spawn.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;

// The bytes a completed save of each puzzle leaves.
std::string SavedBytes(const fs::path& folder, const Grid& grid, int rating) {
  const fs::path file = folder / "expected.txt";
  if (rating == 0) {
    WritePuzzleFile(file.string(), grid);
  } else {
    WritePuzzleFile(file.string(), grid, rating);
  }
  std::string bytes = ReadFileBytes(file);
  fs::remove(file);
  return bytes;
}

// Starts the saver in `folder` and returns once it is saving.
pid_t StartSaver(const fs::path& folder) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(ready[1], STDOUT_FILENO);
    close(ready[0]);
    close(ready[1]);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl(RELIABILITY_SAVER_PATH, RELIABILITY_SAVER_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  char byte = 0;
  const bool started = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return started ? pid : -1;
}

TEST(SaveKilled, AtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string puzzleBytes = SavedBytes(folder.path(), SaverPuzzle(), 0);
  const std::string solutionBytes = SavedBytes(folder.path(), SaverSolution(), 5);
  ASSERT_EQ(puzzleBytes.size(), 861u);
  ASSERT_EQ(solutionBytes.size(), 886u);
  const fs::path file = folder.path() / kSaverFile;
  WritePuzzleFile(file.string(), SaverPuzzle());

  constexpr int kRounds = 200;
  int sawPuzzle = 0;
  int sawSolution = 0;
  int leftTemporaries = 0;
  uint32_t delay = 12345;  // a small linear congruential walk over 0..2999 microseconds
  for (int round = 0; round < kRounds; ++round) {
    delay = delay * 1103515245u + 12345u;
    const auto wait = std::chrono::microseconds((delay >> 8) % 3000);
    const pid_t saver = StartSaver(folder.path());
    ASSERT_GT(saver, 0);
    std::this_thread::sleep_for(wait);
    kill(saver, SIGKILL);
    int status = 0;
    waitpid(saver, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;

    SCOPED_TRACE("round " + std::to_string(round));
    const std::string bytes = ReadFileBytes(file);
    if (bytes == puzzleBytes) {
      ++sawPuzzle;
    } else if (bytes == solutionBytes) {
      ++sawSolution;
    } else {
      ADD_FAILURE() << "the file holds " << bytes.size() << " bytes of neither save";
      return;
    }
    // A kill between creating the temporary and renaming it leaves that one temporary,
    // hidden beside the file; nothing else may be left.
    const int temporaries = CountSaveTemporaries(folder.path(), kSaverFile);
    EXPECT_LE(temporaries, 1);
    leftTemporaries += temporaries;
    int names = 0;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      ++names;
      if (entry.path().filename() != kSaverFile) fs::remove(entry.path());
    }
    EXPECT_EQ(names, 1 + temporaries);
  }
  // Both contents came up, so the kills did land among the saves.
  EXPECT_GT(sawPuzzle, 0);
  EXPECT_GT(sawSolution, 0);
  RecordProperty("rounds", kRounds);
  RecordProperty("temporaries_left", leftTemporaries);
  std::printf("%d kills: old or new file whole every time (%d/%d), %d hidden temporaries left\n",
              kRounds, sawPuzzle, sawSolution, leftTemporaries);
}

}  // namespace
}  // namespace grid::e2e
