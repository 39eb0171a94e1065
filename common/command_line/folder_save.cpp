#include "common/command_line/folder_save.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/puzzle_file.hpp"
#include "common/run_time_error.hpp"

namespace grid {

namespace {

std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Puts `from` under `to` unless `to` exists. A link is refused where the file system has
// none; an exclusive rename does the same there.
int LinkNew(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP) return errno;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  return errno;
}

// The index of the batch's name that `name` stands for: eight digits and ".txt", the
// suffix in any case, since a folder that ignores case takes "00000000.TXT" for
// "00000000.txt" (the caller asks such a folder about the exact name).
std::optional<uint64_t> FolderFileIndex(const std::string& name) {
  if (name.size() != 12 || name[8] != '.') return std::nullopt;
  for (size_t i = 9; i < 12; ++i)
    if ((name[i] | 0x20) != ".txt"[i - 8]) return std::nullopt;
  uint64_t index = 0;
  for (size_t i = 0; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    index = index * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  return index;
}

bool Exists(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

std::string FolderFileName(uint64_t index) {
  char name[24];
  std::snprintf(name, sizeof name, "%08llu.txt", static_cast<unsigned long long>(index));
  return name;
}

std::optional<std::string> FirstTakenName(const std::string& folder, uint64_t count) {
  // One pass over what the folder holds: asking for each name in turn took minutes for
  // the largest batches before the first puzzle was made.
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  std::optional<uint64_t> first;
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const std::optional<uint64_t> index = FolderFileIndex(name);
    if (!index || *index >= count || (first && *index >= *first)) continue;
    if (name == FolderFileName(*index) || Exists(InFolder(folder, FolderFileName(*index))))
      first = index;
  }
  if (!error) return first ? std::optional(FolderFileName(*first)) : std::nullopt;
  // A folder that may be searched but not listed: each name is asked for.
  for (uint64_t i = 0; i < count; ++i) {
    const std::string name = FolderFileName(i);
    if (Exists(InFolder(folder, name))) return name;
  }
  return std::nullopt;
}

bool SaveNewPuzzleFile(const std::string& folder, const std::string& name, const Grid& grid,
                       std::optional<int> rating) {
  const std::string final = InFolder(folder, name);
  // The file is completed in a folder of its own, made afresh for it: any name in the
  // batch's folder may already stand there, as a link to a file elsewhere, say, which the
  // writer would follow and overwrite.
  std::string own = InFolder(folder, "." + name + ".XXXXXX");
  if (::mkdtemp(own.data()) == nullptr) {
    const int error = errno;
    throw RunTimeError(
        error == ENOSPC || error == EDQUOT ? ErrorNumber::kDiskFull : ErrorNumber::kDeviceError,
        "cannot save '" + final + "': " + std::strerror(error));
  }
  const std::string hidden = own + "/" + name;
  int error = 0;
  try {
    WritePuzzleFile(hidden, grid, rating);
    error = LinkNew(hidden, final);
  } catch (...) {
    ::rmdir(own.c_str());
    throw;
  }
  ::unlink(hidden.c_str());
  ::rmdir(own.c_str());
  if (error == EEXIST) return false;
  if (error != 0)
    throw RunTimeError(ErrorNumber::kDeviceError,
                       "cannot save '" + final + "': " + std::strerror(error));
  return true;
}

}  // namespace grid
