#include <string>

#include "common/handlers.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/session.hpp"
#include "programs/gridmake/gridmake.hpp"

int main() {
  grid::PrepareStandardStreams();
  grid::TextSession session(25, 80);
  std::string fileName;
  grid::Random random;
  grid::SeedFromClock(random);
  return grid::RunProgram(
      "gridmake",
      [&] { grid::RunGridmake(session.screen(), session.keyboard(), random, fileName); },
      [&](const grid::RunTimeError& error) {
        grid::GridmakeHandler(error.number(), session.screen(), fileName);
      });
}
