#include "programs/gridrate/rate_batch.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/command_line/batch.hpp"
#include "common/command_line/exit_status.hpp"
#include "common/command_line/ordered_runner.hpp"
#include "common/command_line/stop_signals.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/puzzle_formats.hpp"
#include "common/puzzle_text.hpp"
#include "programs/gridrate/rate_mode.hpp"
#include "programs/gridrate/rate_progress.hpp"

namespace grid {

namespace {

constexpr const char* kProgram = "gridrate";
constexpr const char* kStandardInput = "-";
// Records are read this many at a time, rated on the threads in order, then written:
// memory stays fixed whatever the input.
constexpr size_t kBlockRecords = 4096;

struct Rated {
  PuzzleRecord record;
  PuzzleRating rating;
  SolvingPath path;  // with --explain
};

struct Run {
  explicit Run(const RateSettings& given) : settings(given) {}
  const RateSettings& settings;
  int status = 0;
  bool writeFailed = false;
  RateProgress progress;
  std::string pending;
  std::vector<Rated> block;
};

void Note(Run& run, int status) {
  // A file that could not be read outweighs a bad record.
  if (run.status == 0 || status == kExitNoInput) run.status = status;
}

bool Flush(Run& run) {
  if (run.pending.empty() || run.writeFailed) return !run.writeFailed;
  run.progress.MakeRoomForOutput();
  if (!WriteToStandardOutput(run.pending)) {
    const int error = errno;
    run.progress.Erase();
    std::cerr << kProgram << ": cannot write the records: " << std::strerror(error) << '\n';
    run.writeFailed = true;
  }
  run.pending.clear();
  return !run.writeFailed;
}

// Rates the block's good records on the threads and writes every record in order.
bool RateBlock(Run& run, const std::string& name) {
  // A stop returns without waiting for the records in the rating, so the workers share
  // the block and keep it alive until they end.
  const auto block = std::make_shared<std::vector<Rated>>(std::move(run.block));
  run.block = {};
  const auto make = [block, explain = run.settings.explain](uint64_t i) {
    Rated& rated = (*block)[static_cast<size_t>(i)];
    if (rated.record.good())
      rated.rating = RateAnyPuzzleExplained(rated.record.grid, explain, rated.path);
    return i;
  };
  const auto take = [&](uint64_t& i, bool) {
    const Rated& rated = (*block)[static_cast<size_t>(i)];
    if (rated.record.good()) {
      const bool explained = run.settings.explain != ExplainWhich::kNone;
      run.pending += RateRecord(rated.record.grid, rated.rating, run.settings.solve,
                                run.settings.format, explained ? &rated.path : nullptr);
      run.pending += '\n';
    } else {
      // Written where it stands among the records, for a reader of both streams.
      if (!Flush(run)) return false;
      run.progress.Erase();
      std::cerr << BadRecordLine(name, rated.record) << '\n';
      Note(run, kExitDataError);
    }
    run.progress.CountRecord();
    return true;
  };
  const uint64_t count = block->size();
  // A short block (a slow producer's few records) starts no more threads than it has
  // records.
  const int threads =
      static_cast<int>(std::min<uint64_t>(count, static_cast<uint64_t>(run.settings.jobs)));
  RunOrdered<uint64_t>(count, threads, count, make, take,
                       [] { return StopSignals::Caught() != 0; });
  return Flush(run) && StopSignals::Caught() == 0;
}

// Whether a read of the input would return at once (always, for a regular file).
bool InputReady(std::FILE* in) {
  pollfd polled{fileno(in), POLLIN, 0};
  return ::poll(&polled, 1, 0) > 0;
}

// Opened without waiting: the open of a named pipe would wait for a writer where no
// stop reaches it, while the reader's wait for input can be stopped. Reads wait as usual.
std::FILE* OpenInput(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* file = nullptr;
  if (flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) file = ::fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != stdin) std::fclose(file);
  }
};

bool Stopped() {
  return StopSignals::Caught() != 0;
}

bool RateFile(Run& run, std::FILE* in, const std::string& name) {
  // A stop ends the input where it stands, even while it waits for more to come.
  PuzzleReader reader(in, DigitCheck::kEachDigitOnce, Stopped);
  uint64_t counted = 0;
  while (auto record = reader.Next()) {
    // The record the stop cut short is no record, and the rest is not rated.
    if (Stopped()) return false;
    run.progress.CountBytes(reader.bytesRead() - counted);
    counted = reader.bytesRead();
    run.block.push_back(Rated{std::move(*record), {}, {}});
    // A block is rated once full, or once the input makes the next record wait: a slow
    // producer's records then come out as they come in.
    const bool full = run.block.size() == kBlockRecords;
    if ((full || !(reader.HasBufferedInput() || InputReady(in))) && !RateBlock(run, name)) {
      return false;
    }
  }
  run.progress.CountBytes(reader.bytesRead() - counted);
  if (Stopped()) return false;
  if (!run.block.empty() && !RateBlock(run, name)) return false;
  if (reader.failed()) {
    run.progress.Erase();
    std::cerr << kProgram << ": " << name
              << ": cannot read to its end: " << std::strerror(reader.error()) << '\n';
    Note(run, kExitNoInput);
  }
  return true;
}

// The inputs' total size where every one is a regular file (standard input too, when a
// file is redirected to it); 0 when unknown.
uint64_t TotalBytes(const std::vector<std::string>& files) {
  uint64_t total = 0;
  for (const std::string& name : files) {
    struct stat info {};
    const int found =
        name == kStandardInput ? ::fstat(STDIN_FILENO, &info) : ::stat(name.c_str(), &info);
    if (found != 0 || !S_ISREG(info.st_mode)) return 0;
    total += static_cast<uint64_t>(info.st_size);
  }
  return total;
}

}  // namespace

std::string RateRecord(const Grid& givens, const PuzzleRating& rating, bool solve,
                       RecordFormat format, const SolvingPath* path) {
  if (format == RecordFormat::kLine) {
    std::string line = RatingRecordLine(givens, rating, solve);
    if (path != nullptr) {
      std::string lines = PathLines(*path);
      if (!lines.empty()) lines.pop_back();
      if (!lines.empty()) line += "\n" + lines;
    }
    return line;
  }
  nlohmann::ordered_json record;
  const bool rated = rating.rating != 0;
  record["puzzle"] = PuzzleLine(givens);
  record["solutions"] = rating.solutions;
  record["rating"] = rated ? nlohmann::ordered_json(rating.rating) : nullptr;
  record["rating_text"] = RatingWord(rating.rating);
  record["steps"] = rating.rating == 1 ? nlohmann::ordered_json(rating.steps) : nullptr;
  record["stars"] = rating.stars != 0 ? nlohmann::ordered_json(rating.stars) : nullptr;
  if (solve) {
    record["solution"] =
        rating.solutions == 1 ? nlohmann::ordered_json(PuzzleLine(rating.solution)) : nullptr;
  }
  if (path != nullptr) AddPathJson(record, *path);
  return record.dump();
}

int RunRateMode(const RateSettings& settings) {
  StopSignals signals;
  Run run(settings);
  std::vector<std::string> files = settings.files;
  if (files.empty()) files.push_back(kStandardInput);
  run.progress.Start(TotalBytes(files));
  for (const std::string& name : files) {
    if (Stopped()) break;
    std::FILE* opened = name == kStandardInput ? stdin : OpenInput(name);
    if (opened == nullptr) {
      const int error = errno;
      run.progress.Erase();
      std::cerr << kProgram << ": " << name << ": " << std::strerror(error) << '\n';
      Note(run, kExitNoInput);
      continue;
    }
    const std::unique_ptr<std::FILE, FileCloser> in(opened);
    const std::string shown = name == kStandardInput ? "<stdin>" : name;
    try {
      if (!RateFile(run, in.get(), shown)) break;
    } catch (const std::exception& failure) {
      run.progress.Erase();
      std::cerr << kProgram << ": internal error: " << failure.what() << '\n';
      return kExitInternalError;
    }
  }
  run.progress.Erase();
  if (run.writeFailed) return kExitRunTimeError;
  if (StopSignals::Caught() != 0) return kExitSignalBase + StopSignals::Caught();
  return run.status;
}

}  // namespace grid
