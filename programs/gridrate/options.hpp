#pragma once

#include <optional>
#include <variant>

#include "common/command_line/batch_options.hpp"
#include "generator/symmetry.hpp"
#include "programs/gridrate/rate_batch.hpp"

namespace grid {

struct GridrateOptions {
  BatchOptions batch;
  SymmetryChoice symmetry;
  std::optional<RateSettings> rate;  // --rate: rate puzzles from elsewhere
};

// The options, or the status to end with at once (--help, --version, a usage error).
std::variant<GridrateOptions, int> ParseGridrateOptions(int argc, const char* const* argv);

}  // namespace grid
