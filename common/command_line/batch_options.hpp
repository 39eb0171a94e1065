#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/command_line/batch.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace grid {

enum class RecordFormat { kLine, kJson };

// The options every batch takes: --count, --seed, --format, --save and --jobs.
struct BatchOptions {
  std::optional<uint64_t> count;  // a batch of this many; none: the interactive program
  std::optional<uint64_t> seed;   // none: from the clock
  RecordFormat format = RecordFormat::kLine;
  std::optional<std::string> saveFolder;
  int jobs = 1;
};

// Adds the batch options to `app`; Values() reads them once the command line is parsed.
// --format, --save and --jobs need --count.
class BatchOptionSet {
 public:
  explicit BatchOptionSet(CLI::App& app);
  BatchOptions Values() const;
  CLI::Option* countOption() const { return count_; }

 private:
  std::string countText_;
  std::string seedText_;
  std::string formatText_ = "line";
  std::string saveText_;
  std::string jobsText_;
  CLI::Option* count_ = nullptr;
  CLI::Option* seed_ = nullptr;
  CLI::Option* save_ = nullptr;
  CLI::Option* jobs_ = nullptr;
};

// What RunBatch needs of a program's batch options: `count` must be set.
BatchSettings BatchSettingsFor(const char* program, const BatchOptions& batch, uint64_t firstSeed);

}  // namespace grid
