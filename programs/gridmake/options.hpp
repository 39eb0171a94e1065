#pragma once

#include <optional>
#include <variant>

#include "common/command_line/batch_options.hpp"
#include "generator/symmetry.hpp"

namespace grid {

struct GridmakeOptions {
  BatchOptions batch;
  std::optional<int> key;  // --level as its menu key 1..4; a batch's default is 4
  SymmetryChoice symmetry;
};

// The options, or the status to end with at once (--help, --version, a usage error).
std::variant<GridmakeOptions, int> ParseGridmakeOptions(int argc, const char* const* argv);

}  // namespace grid
