#include "common/command_line/stop_signals.hpp"

#include <atomic>
#include <csignal>

namespace grid {

namespace {

// The signal may be taken on any of the batch's threads while the main thread polls,
// which a volatile sig_atomic_t does not make safe; a lock-free atomic is both that and
// usable in a handler.
std::atomic<int> gCaught{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kStopping[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[3];
struct sigaction gPreviousPipe;

void Record(int signal) {
  int none = 0;
  gCaught.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignals::StopSignals() {
  gCaught.store(0);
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
  return gCaught.load();
}

}  // namespace grid
