#pragma once

#include <variant>

#include "common/command_line/batch_options.hpp"

namespace grid {

struct GridrateOptions {
  BatchOptions batch;
};

// The options, or the status to end with at once (--help, --version, a usage error).
std::variant<GridrateOptions, int> ParseGridrateOptions(int argc, const char* const* argv);

}  // namespace grid
