/*
 * Creates the scratch path on first use and replaces the file's contents with each input's bytes.
 */
#include "tests/fuzz/scratch_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/fuzz/fuzz_check.hpp"

namespace grid::fuzz {

namespace {

std::string MakeFolder() {
  // mkdtemp overwrites the six X's in place, so this string then holds the real folder name.
  std::string folder = (std::filesystem::temp_directory_path() / "grid_fuzz_XXXXXX").string();
  FUZZ_CHECK(::mkdtemp(folder.data()) != nullptr, "cannot make a scratch folder");
  // Removed when the process ends normally; a crash leaves it for inspection.
  static std::string removeAtExit;
  removeAtExit = folder;
  // atexit takes a plain function pointer, so the lambda can't capture the path and reads the
  // static, which was constructed earlier and so outlives this handler.
  std::atexit([] { std::filesystem::remove_all(removeAtExit); });
  return folder;
}

}  // namespace

const std::string& ScratchFile() {
  static const std::string file = MakeFolder() + "/input.txt";
  return file;
}

void WriteScratchFile(const uint8_t* data, size_t size) {
  const int fd = ::open(ScratchFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FUZZ_CHECK(fd >= 0, "cannot write the scratch file");
  size_t done = 0;
  // One write may take fewer bytes than asked; an empty input skips the loop and leaves an empty
  // file.
  while (done < size) {
    const ssize_t put = ::write(fd, data + done, size - done);
    FUZZ_CHECK(put > 0, "cannot write the scratch file");
    done += static_cast<size_t>(put);
  }
  ::close(fd);
}

}  // namespace grid::fuzz
