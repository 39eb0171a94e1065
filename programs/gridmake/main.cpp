/*
 * Reads the options, then runs either a batch, when a count was given, or one interactive puzzle
 * on a text session. Both take the same seed, and the batch returns before a session is built.
 */
#include <string>
#include <variant>

#include "common/handlers.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/session.hpp"
#include "programs/gridmake/batch.hpp"
#include "programs/gridmake/gridmake.hpp"
#include "programs/gridmake/options.hpp"

int main(int argc, char** argv) {
  const auto parsed = grid::ParseGridmakeOptions(argc, argv);
  // An int here is an exit status the parsing has already settled.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const grid::GridmakeOptions& options = std::get<grid::GridmakeOptions>(parsed);
  // The one seed of the run: given, or from the clock and the system's entropy.
  const uint64_t seed = options.batch.seed ? *options.batch.seed : grid::ClockSeed();
  if (options.batch.count) return grid::RunGridmakeBatch(options, seed);

  grid::TextSession session(25, 80);
  // Declared outside both lambdas because the run fills it in and the error handler shows it.
  std::string fileName;
  return grid::RunProgram(
      "gridmake",
      [&] {
        grid::RunGridmake(session.screen(), session.keyboard(), seed, fileName, options.key,
                          options.symmetry);
      },
      [&](const grid::RunTimeError& error) {
        grid::GridmakeHandler(error.number(), session.screen(), fileName);
      });
}
