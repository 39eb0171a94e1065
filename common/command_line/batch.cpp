#include "common/command_line/batch.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

#include "common/command_line/exit_status.hpp"
#include "common/command_line/folder_save.hpp"
#include "common/command_line/ordered_runner.hpp"
#include "common/command_line/progress_bar.hpp"
#include "common/command_line/stop_signals.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/run_time_error.hpp"

namespace grid {

namespace {

// Records wait here until the next one is not ready yet or this much has gathered: a
// fast batch writes in large blocks, a slow one line by line as each puzzle completes.
constexpr size_t kFlushAt = 1 << 16;

// Why the batch stopped before its end, if it did.
struct Failure {
  int status = 0;
  std::string message;
};

}  // namespace

bool WriteToStandardOutput(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

int RunBatch(const BatchSettings& settings, const std::function<BatchRecord(uint64_t seed)>& make) {
  const std::string& program = settings.program;
  if (settings.saveFolder) {
    if (settings.count > kMostFolderPuzzles) {
      std::cerr << program << ": --save: at most " << kMostFolderPuzzles
                << " puzzles fit the file names of one folder\n"
                << "Try '" << program << " --help' for more information.\n";
      return kExitUsage;
    }
    if (const auto taken = FirstTakenName(*settings.saveFolder, settings.count)) {
      std::cerr << program << ": --save: " << *taken << " already exists in "
                << *settings.saveFolder << "; nothing was written\n";
      return kExitRunTimeError;
    }
  }

  StopSignals signals;
  ProgressBar bar(settings.count);
  std::string pending;
  Failure failure;
  uint64_t done = 0;

  const auto flush = [&] {
    if (pending.empty()) return true;
    bar.MakeRoomForOutput();
    if (!WriteToStandardOutput(pending)) {
      failure = {kExitRunTimeError,
                 "cannot write the records: " + std::string(std::strerror(errno))};
      return false;
    }
    pending.clear();
    return true;
  };
  // The records waiting are whole, and their puzzles saved: they still go out.
  const auto saveFailed = [&](const std::string& message) {
    if (flush()) failure = {kExitRunTimeError, message};
    return false;
  };
  const auto take = [&](BatchRecord& record, bool nextReady) {
    if (settings.saveFolder) {
      const std::string name = FolderFileName(done);
      try {
        if (!SaveNewPuzzleFile(*settings.saveFolder, name, record.grid, record.rating))
          return saveFailed("--save: " + name + " appeared in " + *settings.saveFolder +
                            "; it was not overwritten");
      } catch (const RunTimeError& error) {
        return saveFailed(ErrorLine(program.c_str(), error).substr(program.size() + 2));
      }
    }
    pending += record.text;
    pending += '\n';
    ++done;
    if ((!nextReady || pending.size() >= kFlushAt) && !flush()) return false;
    bar.Update(done);
    return true;
  };
  // Copied into the workers, which may outlive this call when the batch is stopped.
  const auto makeIndex = [make, first = settings.firstSeed](uint64_t i) { return make(first + i); };
  // More threads than puzzles would have nothing to do.
  const int jobs = settings.count < static_cast<uint64_t>(settings.jobs)
                       ? static_cast<int>(settings.count)
                       : settings.jobs;
  const uint64_t window = static_cast<uint64_t>(jobs) * 8 + 16;

  try {
    RunOrdered<BatchRecord>(settings.count, jobs, window, makeIndex, take,
                            [] { return StopSignals::Caught() != 0; });
  } catch (const std::exception& error) {
    failure = {kExitInternalError, std::string("internal error: ") + error.what()};
  }
  if (failure.status == 0) flush();
  bar.Erase();
  if (failure.status != 0) {
    std::cerr << program << ": " << failure.message << '\n';
    return failure.status;
  }
  if (StopSignals::Caught() != 0) return kExitSignalBase + StopSignals::Caught();
  return 0;
}

}  // namespace grid
