#include "common/command_line/stop_signals.hpp"

#include <csignal>

namespace grid {

namespace {

volatile std::sig_atomic_t gCaught = 0;

constexpr int kStopping[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[3];
struct sigaction gPreviousPipe;

void Record(int signal) {
  if (gCaught == 0) gCaught = signal;
}

}  // namespace

StopSignals::StopSignals() {
  gCaught = 0;
  struct sigaction action {};
  action.sa_handler = Record;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kStopping[i], &action, &gPrevious[i]);
  struct sigaction pipe {};
  pipe.sa_handler = SIG_DFL;
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, &gPreviousPipe);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kStopping[i], &gPrevious[i], nullptr);
  sigaction(SIGPIPE, &gPreviousPipe, nullptr);
}

int StopSignals::Caught() {
  return gCaught;
}

}  // namespace grid
