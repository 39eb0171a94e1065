#include "common/command_line/ordered_runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace grid {
namespace {

// Items that complete out of order (later ones faster) still arrive in index order, and
// no worker runs further ahead of the writer than the window allows.
TEST(RunOrdered, HandsItemsOverInOrderWithinTheWindow) {
  for (int jobs : {1, 3, 8}) {
    SCOPED_TRACE(jobs);
    constexpr uint64_t kCount = 200;
    constexpr uint64_t kWindow = 6;
    std::atomic<uint64_t> written{0};
    std::atomic<uint64_t> farthest{0};
    std::vector<uint64_t> order;
    const auto make = [&](uint64_t i) {
      const uint64_t ahead = i - written.load();
      uint64_t seen = farthest.load();
      while (ahead > seen && !farthest.compare_exchange_weak(seen, ahead)) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds((kCount - i) % 7 * 50));
      return i;
    };
    const auto take = [&](uint64_t& item, bool) {
      order.push_back(item);
      written = order.size();
      return true;
    };
    const uint64_t taken =
        RunOrdered<uint64_t>(kCount, jobs, kWindow, make, take, [] { return false; });
    EXPECT_EQ(taken, kCount);
    ASSERT_EQ(order.size(), kCount);
    for (uint64_t i = 0; i < kCount; ++i) EXPECT_EQ(order[i], i);
    EXPECT_LE(farthest.load(), kWindow);
  }
}

// Items handed over in runs must still reach `take` while later ones are in the making:
// here each item after the first is made only once its predecessor has been taken, which
// a runner waiting for a full window (or for the end) would never allow.
TEST(RunOrdered, HandsEachItemOverWithoutWaitingForTheNext) {
  for (int jobs : {1, 3}) {
    SCOPED_TRACE(jobs);
    constexpr uint64_t kCount = 12;
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t taken = 0;
    bool late = false;
    const auto make = [&](uint64_t i) {
      std::unique_lock lock(mutex);
      if (!changed.wait_for(lock, std::chrono::seconds(20), [&] { return taken >= i; }))
        late = true;
      return i;
    };
    const auto take = [&](uint64_t&, bool) {
      {
        std::lock_guard lock(mutex);
        ++taken;
      }
      changed.notify_all();
      return true;
    };
    EXPECT_EQ(RunOrdered<uint64_t>(kCount, jobs, 64, make, take, [] { return false; }), kCount);
    EXPECT_FALSE(late);
  }
}

TEST(RunOrdered, StopsWhenTakeRefusesOrAStopIsAsked) {
  std::vector<int> seen;
  const auto make = [](uint64_t i) { return static_cast<int>(i); };
  uint64_t taken = RunOrdered<int>(
      1000000, 4, 16, make,
      [&](int& item, bool) {
        seen.push_back(item);
        return item < 9;
      },
      [] { return false; });
  EXPECT_EQ(taken, 10u);
  EXPECT_EQ(seen.back(), 9);

  std::atomic<bool> stop{false};
  taken = RunOrdered<int>(
      1000000, 4, 16, make,
      [&](int& item, bool) {
        if (item == 4) stop = true;
        return true;
      },
      [&] { return stop.load(); });
  EXPECT_EQ(taken, 5u);
}

// A stop returns without waiting for an item still in the making (here one that cannot
// end before the run has returned); its worker finishes later on its own.
TEST(RunOrdered, AStopDoesNotWaitForItemsInTheMaking) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto finished = std::make_shared<std::promise<void>>();
  std::future<void> workerDone = finished->get_future();
  const auto make = [released, finished](uint64_t i) {
    if (i == 2) {
      released.wait();
      finished->set_value();
    }
    return i;
  };
  std::atomic<bool> stop{false};
  const uint64_t taken = RunOrdered<uint64_t>(
      100, 1, 4, make,
      [&](uint64_t& item, bool) {
        if (item == 1) stop = true;
        return true;
      },
      [&] { return stop.load(); });
  EXPECT_EQ(taken, 2u);
  release->set_value();
  workerDone.wait();
}

TEST(RunOrdered, AFailureInAWorkerReachesTheCaller) {
  const auto make = [](uint64_t i) {
    if (i == 7) throw std::runtime_error("seven");
    return i;
  };
  uint64_t last = 0;
  EXPECT_THROW(RunOrdered<uint64_t>(
                   100, 3, 8, make,
                   [&](uint64_t& item, bool) {
                     last = item;
                     return true;
                   },
                   [] { return false; }),
               std::runtime_error);
  EXPECT_LT(last, 7u);
}

}  // namespace
}  // namespace grid
