/*
 * Parses the command line and runs one of three modes, tried in this order: rating puzzles from
 * elsewhere, a batch, or one interactive puzzle with its save dialog.
 */
#include <string>
#include <variant>

#include "common/handlers.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/session.hpp"
#include "programs/gridrate/batch.hpp"
#include "programs/gridrate/gridrate.hpp"
#include "programs/gridrate/options.hpp"
#include "programs/gridrate/rate_batch.hpp"

int main(int argc, char** argv) {
  grid::PrepareStandardStreams();
  const auto parsed = grid::ParseGridrateOptions(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const grid::GridrateOptions& options = std::get<grid::GridrateOptions>(parsed);
  // Comes before the seed is chosen, since rating draws no random numbers.
  if (options.rate) return grid::RunRateMode(*options.rate);
  // The one seed of the run: given, or from the clock and the system's entropy.
  const uint64_t seed = options.batch.seed ? *options.batch.seed : grid::ClockSeed();
  if (options.batch.count) return grid::RunGridrateBatch(options, seed);

  // The text session is opened only for the interactive run; both record modes have returned by
  // now.
  grid::TextSession session(25, 80);
  std::string fileName;
  return grid::RunProgram(
      "gridrate",
      [&] {
        grid::RunGridrate(session.screen(), session.keyboard(), seed, fileName, options.symmetry);
      },
      [&](const grid::RunTimeError& error) { grid::GridrateHandler(error.number()); });
}
