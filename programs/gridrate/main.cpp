#include "common/handlers.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/numbers.hpp"
#include "common/platform/session.hpp"
#include "programs/gridrate/gridrate.hpp"

int main() {
  grid::PrepareStandardStreams();
  grid::TextSession session(25, 80);
  grid::Random random;
  std::string fileName;
  return grid::RunProgram(
      "gridrate",
      [&] {
        grid::RunGridrate(session.screen(), session.keyboard(), random, fileName,
                          [](grid::Random& r) { grid::SeedFromClock(r); });
      },
      [&](const grid::RunTimeError& error) { grid::GridrateHandler(error.number()); });
}
