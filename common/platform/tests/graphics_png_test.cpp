/*
 * Checks WritePng by reading its files back with ReadPng and comparing them with the screen, and
 * checks what happens when a write fails. The fixture gives each test a folder for its files and
 * removes it afterwards. The later tests compare raw bytes instead of pixels and use system
 * objects such as pipes, device nodes and a child process, so they need a Unix-like system, in
 * part Linux.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/platform/graphics.hpp"
#include "common/platform/png.hpp"

namespace grid {
namespace {

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the folder name, so the tests of one run do not share files.
    folder =
        std::filesystem::temp_directory_path() /
        ("graphics_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(PngTest, SnapshotShowsEveryColourOfThePalette) {
  GraphicsScreen screen;
  for (int colour = 0; colour < kColourCount; ++colour) {
    // Each colour gets a stripe 20 columns wide, colour 3 for example columns 60 to 79, and 16
    // stripes fill the 320 columns.
    screen.FillBox(20 * colour, 0, 20 * colour + 19, 199, colour);
  }
  // The slanted line makes the rows differ, so a picture written upside down would not pass.
  screen.DrawLine(0, 199, 319, 0, 15);
  const std::string path = (folder / "screen.png").string();
  WritePng(screen, path);

  const RgbImage image = ReadPng(path);
  ASSERT_EQ(image.width, kGraphicsWidth);
  ASSERT_EQ(image.height, kGraphicsHeight);
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      ASSERT_EQ(image.At(x, y), kPalette[static_cast<size_t>(screen.Pixel(x, y))])
          << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(PngTest, ScaledSnapshotMakesEachPixelASquare) {
  GraphicsScreen screen;
  screen.DrawLine(0, 0, 319, 199, 4);
  screen.FillBox(300, 10, 319, 30, 14);
  const std::string path = (folder / "scaled.png").string();
  WritePng(screen, path, 3);

  const RgbImage image = ReadPng(path);
  ASSERT_EQ(image.width, 3 * kGraphicsWidth);
  ASSERT_EQ(image.height, 3 * kGraphicsHeight);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division maps a square back to its pixel: image columns 3, 4 and 5 all belong to
      // screen column 1.
      ASSERT_EQ(image.At(x, y), kPalette[static_cast<size_t>(screen.Pixel(x / 3, y / 3))])
          << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_THROW(WritePng(screen, path, 0), std::invalid_argument);
}

TEST_F(PngTest, FailuresAreReported) {
  GraphicsScreen screen;
  EXPECT_THROW(WritePng(screen, (folder / "no such folder" / "x.png").string()),
               std::runtime_error);
  EXPECT_THROW(ReadPng((folder / "missing.png").string()), std::runtime_error);
  const std::string text = (folder / "text.png").string();
  std::ofstream(text) << "not a picture\n";
  EXPECT_THROW(ReadPng(text), std::runtime_error);
}

// Reads in binary mode, so the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture that cannot be written whole leaves what the name held as it was: an older
// picture, a device node (a copy of /dev/full here), a named pipe nobody reads, which is
// refused at once rather than waited on.
TEST_F(PngTest, AFailedWriteLeavesTheNameAsItWas) {
  GraphicsScreen screen;
  screen.FillBox(10, 10, 200, 150, 4);
  const std::string old = (folder / "old.png").string();
  WritePng(screen, old, 4);
  const std::string before = FileBytes(old);
  // The file size limit stops the write after 100 bytes; in a child, as it is process-wide.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{100, 100};
    // A write past the limit also raises SIGXFSZ, which by default kills the process. The parent
    // asks for a normal exit with status 3, so death by that signal fails the test too.
    setrlimit(RLIMIT_FSIZE, &limit);
    int status = 0;
    try {
      // A blank screen differs from the old picture, so even a partial overwrite would show in the
      // bytes.
      WritePng(GraphicsScreen{}, old, 4);
    } catch (const std::runtime_error&) {
      status = 3;
    }
    // Leaves at once, without the exit handlers or TearDown, which would delete the folder the
    // parent still uses.
    _exit(status);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "wait status " << status;
  EXPECT_TRUE(FileBytes(old) == before) << "the old picture was damaged";

  const std::string pipe = (folder / "pipe.png").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // A plain blocking open for writing would wait here for a reader and hang the test.
  EXPECT_THROW(WritePng(screen, pipe), std::runtime_error);
  struct stat info {};
  // The name must still be a pipe, not a regular file put in its place.
  EXPECT_TRUE(stat(pipe.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));

  const std::string full = (folder / "full").string();
  // Making a device node needs privileges; without them the test ends here and the checks above
  // still count.
  if (mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) return;  // not allowed here
  EXPECT_THROW(WritePng(screen, full), std::runtime_error);
  EXPECT_TRUE(stat(full.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) << "the node is gone";
}

// A name the system resolves but no text of a path can follow, such as /dev/stdout on a
// pipe (/proc/self/fd/1 -> pipe:[...]), is written to in place.
TEST_F(PngTest, APipeNamedThroughProcIsWrittenInPlace) {
  GraphicsScreen screen;
  screen.FillBox(10, 10, 20, 20, 4);
  const std::string file = (folder / "file.png").string();
  WritePng(screen, file);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Nothing reads until this call returns, so the whole picture has to fit into the pipe's buffer.
  WritePng(screen, "/proc/self/fd/" + std::to_string(ends[1]));
  // The read loop sees the end of the data only once the last write end is closed; otherwise it
  // would block.
  close(ends[1]);
  std::string piped;
  char bytes[4096];
  for (ssize_t n; (n = read(ends[0], bytes, sizeof bytes)) > 0;)
    piped.append(bytes, static_cast<size_t>(n));
  close(ends[0]);
  EXPECT_TRUE(piped == FileBytes(file)) << piped.size() << " bytes came through the pipe";
}

}  // namespace
}  // namespace grid
