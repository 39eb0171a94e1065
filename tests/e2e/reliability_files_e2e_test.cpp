// Saves that cannot be made: a disk that fills up (a file size limit, and a real full
// filesystem where one can be mounted) and a folder the program may not write. Each
// program must end through its handler with a non-zero status and one clear line on
// standard error, and leave the old file as it was with no temporary beside it.
// gridmake and gridrate run as built, through pipes; gridpad needs a display, so its
// flow runs in a child process against an in-memory screen.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/handlers.hpp"
#include "common/platform/graphics.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/text_screen.hpp"
#include "common/puzzle_file.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/player_state.hpp"
#include "tests/e2e/reliability_puzzles.hpp"
#include "tests/e2e/reliability_spawn.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSaved = "p.txt";
constexpr uid_t kNobody = 65534;

struct Program {
  const char* name;
  const char* path;  // empty: gridpad's flow in a child process
  const char* keys;  // everything up to a saved "p.txt"
};

const Program kPrograms[] = {
    {"gridmake", GRIDMAKE_PATH, "1yp\r"},
    {"gridrate", GRIDRATE_PATH, "yp\r"},
    {"gridpad", "", "neyp\r"},
};

// The flow of gridpad on scripted keys, as main runs it, in a child process with the
// limits applied; its standard error goes to `errorFile`.
PipeRun RunGridpadFlow(std::string_view keys, const SpawnOptions& options,
                       const fs::path& errorFile) {
  PipeRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(60);  // a flow that hangs fails the test instead of holding it up
    if (std::freopen(errorFile.c_str(), "w", stderr) == nullptr) _exit(126);
    if (chdir(options.folder.c_str()) != 0) _exit(126);
    if (options.fileSizeLimit) {
      rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (options.user && (setgid(*options.user) != 0 || setuid(*options.user) != 0)) _exit(126);
    GraphicsScreen graphics;
    TextScreen text(kGraphicsTextRows, kGraphicsTextColumns);
    ScriptedKeyboard keyboard(keys);
    static PlayerState state;
    const PadConsole console{graphics, text, keyboard};
    _exit(RunProgram(
        "gridpad", [&] { RunGridpad(console, state); },
        [&](const RunTimeError& error) {
          GridpadHandler(error.number(), text, keyboard, state.fileName);
        }));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = status;
  run.err = ReadFileBytes(errorFile);
  return run;
}

PipeRun RunProgram(const Program& program, const SpawnOptions& options, const fs::path& scratch) {
  if (*program.path == '\0') return RunGridpadFlow(program.keys, options, scratch / "stderr.txt");
  return RunRestricted(program.path, program.keys, options);
}

// The old file in place, the one error line, the non-zero status, no temporary.
void ExpectRefusedSave(const Program& program, const PipeRun& run, const fs::path& folder,
                       const std::string& oldBytes, int error, const char* meaning) {
  ASSERT_TRUE(WIFEXITED(run.status)) << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
  const std::string start = std::string(program.name) + ": run-time error " +
                            std::to_string(error) + " (" + meaning + "): ";
  EXPECT_EQ(run.err.compare(0, start.size(), start), 0) << run.err;
  EXPECT_NE(run.err.find(std::string("'") + kSaved + "'"), std::string::npos) << run.err;
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
  EXPECT_EQ(ReadFileBytes(folder / kSaved), oldBytes) << "the old file was changed";
  EXPECT_EQ(CountSaveTemporaries(folder, kSaved), 0);
}

std::string PutOldFile(const fs::path& folder) {
  WritePuzzleFile((folder / kSaved).string(), SaverPuzzle());
  return ReadFileBytes(folder / kSaved);
}

class RefusedSave : public ::testing::TestWithParam<Program> {};

TEST_P(RefusedSave, AFileSizeLimitIsADiskFull) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path() / "work";
  fs::create_directory(folder);
  const std::string old = PutOldFile(folder);
  SpawnOptions options{folder, rlim_t{500}, std::nullopt};
  const PipeRun run = RunProgram(GetParam(), options, scratch.path());
  ExpectRefusedSave(GetParam(), run, folder, old, 61, "disk full");
}

// A filesystem of two pages: the old file takes one, a filler the other.
class TinyFilesystem {
 public:
  explicit TinyFilesystem(const fs::path& at) : at_(at) {
    fs::create_directory(at_);
    mounted_ = mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=8k") == 0;
  }
  ~TinyFilesystem() {
    if (mounted_) umount(at_.c_str());
  }
  TinyFilesystem(const TinyFilesystem&) = delete;
  TinyFilesystem& operator=(const TinyFilesystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  fs::path at_;
  bool mounted_ = false;
};

TEST_P(RefusedSave, AFullFilesystemIsADiskFull) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path() / "disk";
  TinyFilesystem disk(folder);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small filesystem here (needs root)";
  const std::string old = PutOldFile(folder);
  {
    std::FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string page(4096, 'x');
    std::fwrite(page.data(), 1, page.size(), filler);
    std::fclose(filler);
  }
  ASSERT_EQ(fs::file_size(folder / "filler"), 4096u);
  SpawnOptions options{folder, std::nullopt, std::nullopt};
  const PipeRun run = RunProgram(GetParam(), options, scratch.path());
  ExpectRefusedSave(GetParam(), run, folder, old, 61, "disk full");
}

TEST_P(RefusedSave, AnUnwritableFolderIsADeviceError) {
  ScratchFolder scratch;
  const fs::path folder = scratch.path() / "locked";
  fs::create_directory(folder);
  const std::string old = PutOldFile(folder);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // The superuser may write anywhere: run the program as nobody then.
  SpawnOptions options{folder, std::nullopt, std::nullopt};
  if (geteuid() == 0) {
    options.user = kNobody;
    fs::permissions(scratch.path(), fs::perms::others_exec | fs::perms::others_read,
                    fs::perm_options::add);
  }
  const PipeRun run = RunProgram(GetParam(), options, scratch.path());
  ExpectRefusedSave(GetParam(), run, folder, old, 57, "device error");
}

// Loading what is no puzzle file: the dialogs' errors at once, never a hang or a wrong grid.
TEST(RefusedLoad, PipesDevicesAndDamagedFilesAreRefused) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* error;
  } const cases[] = {
      {"a named pipe nobody writes",
       [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "run-time error 64 (bad file name): cannot open 'p.txt': not a regular file"},
      {"a link to a device without end",
       [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "run-time error 64 (bad file name): cannot open 'p.txt': not a regular file"},
      {"a puzzle file cut short",
       [](const fs::path& p) {
         WritePuzzleFile(p.string(), SaverPuzzle());
         fs::resize_file(p, 800);
       },
       "run-time error 62 (input past end): not a puzzle file 'p.txt'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const fs::path folder = scratch.path() / "work";
    fs::create_directory(folder);
    c.make(folder / kSaved);
    SpawnOptions options{folder, std::nullopt, std::nullopt};
    const PipeRun run = RunGridpadFlow("yp\re", options, scratch.path() / "stderr.txt");
    ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << run.err;
    EXPECT_EQ(run.err.rfind(std::string("gridpad: ") + c.error, 0), 0u) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, RefusedSave, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace grid::e2e
