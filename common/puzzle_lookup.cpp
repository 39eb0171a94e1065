/*
 * Picks one puzzle out of a named file and hands back its grid, or a message saying why there is
 * none. FindPuzzle opens the file, lets a PuzzleReader split it into records and counts the good
 * ones up to the wanted one. ReadPuzzleInOtherFormat first looks at the opening bytes to leave the
 * suite's own files alone, then asks FindPuzzle for puzzle 1.
 */
#include "common/puzzle_lookup.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace grid {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file for reading; nothing and `why` otherwise. Opened without waiting,
// so a named pipe does not block before it is seen to be one.
FileHandle OpenRegularFile(const std::string& name, std::string& why) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return nullptr;
  }
  // Zeroed, so that after a failed fstat the mode tested below is not a directory's.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    why = S_ISDIR(info.st_mode) ? "is a directory" : "is not a regular file";
    ::close(fd);
    return nullptr;
  }
  FileHandle file(::fdopen(fd, "rb"));
  if (file == nullptr) {
    // Taken before close, which may change errno.
    why = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace

PuzzleLookup FindPuzzle(const std::string& name, long long n, DigitCheck check) {
  PuzzleLookup lookup;
  std::string why;
  FileHandle file = OpenRegularFile(name, why);
  if (file == nullptr) {
    lookup.outcome = PuzzleLookup::Outcome::kCannotRead;
    lookup.message = name + ": " + why;
    return lookup;
  }
  PuzzleReader reader(file.get(), check);
  long long good = 0;
  std::string firstBad;
  while (auto record = reader.Next()) {
    if (!record->good()) {
      if (firstBad.empty()) firstBad = BadRecordLine(name, *record);
      continue;
    }
    // With n = 2 and records good, bad, good, the third record is returned; an n below 1 matches
    // nothing, so the file is read to its end.
    if (++good == n) {
      lookup.outcome = PuzzleLookup::Outcome::kFound;
      lookup.grid = record->grid;
      return lookup;
    }
  }
  // A read error outranks a bad record, since the wanted puzzle may stand in the part not read.
  if (reader.failed()) {
    lookup.outcome = PuzzleLookup::Outcome::kCannotRead;
    lookup.message = name + ": the file could not be read to its end";
  } else if (!firstBad.empty()) {
    lookup.message = firstBad;
  } else if (good == 0) {
    lookup.message = name + ": the file holds no puzzle";
  } else {
    lookup.message = name + ": the file holds " + std::to_string(good) + " puzzle" +
                     (good == 1 ? "" : "s") + ", not " + std::to_string(n);
  }
  return lookup;
}

bool ReadPuzzleInOtherFormat(const std::string& name, Grid& grid) {
  std::string why;
  FileHandle file = OpenRegularFile(name, why);
  if (file == nullptr) return false;
  // The suite's own file as it writes it: the header first, its line ended by CR LF.
  char head[128];
  const std::size_t n = std::fread(head, 1, sizeof head, file.get());
  const std::string_view start(head, n);
  const std::size_t lineEnd = start.find('\n');
  if (start.starts_with("{\\rtf") && lineEnd != std::string_view::npos && lineEnd > 0 &&
      start[lineEnd - 1] == '\r') {
    return false;
  }
  // FindPuzzle opens the name anew and so reads from byte 0, while this handle has already moved
  // on.
  file.reset();
  const PuzzleLookup lookup = FindPuzzle(name, 1, DigitCheck::kShapeOnly);
  if (lookup.outcome != PuzzleLookup::Outcome::kFound) return false;
  grid = lookup.grid;
  return true;
}

}  // namespace grid
