#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace grid {

// Makes items 0..count-1 on `jobs` threads and hands them to `take` on the calling thread
// in order of their index, whatever order they complete in. A worker does not start an
// item more than `window` ahead of the one `take` waits for, so at most `window` items
// are held at a time, for any count.
//
// `take(item, nextReady)` is told whether the next item is already made (a caller that
// buffers output flushes when it is not); it returns false to stop. `stopRequested` is
// polled while waiting, at least every `pollMs`. An exception from `make` stops the run
// and is thrown again from here. Returns the number of items taken.
//
// Waking the calling thread for every item costs a switch to the kernel and back, which
// for items of a tenth of a millisecond is a sixth of the work. So a worker wakes it only
// when the awaited item is made and no more can be started (the window is full or every
// item claimed), or when it has waited `kPromptMs`; it also wakes on its own after that
// long. Fast items are handed over in runs, and none waits more than `kPromptMs`.
//
// A stop does not wait for the items in the making, which may take long: those workers
// are left to finish on their own and then end, holding everything they use (`make` is
// copied), so the caller may return and the process end at once.
inline constexpr int kPromptMs = 5;

template <typename Item>
uint64_t RunOrdered(uint64_t count, int jobs, uint64_t window, std::function<Item(uint64_t)> make,
                    const std::function<bool(Item&, bool)>& take,
                    const std::function<bool()>& stopRequested, int pollMs = 50) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable made;
    std::condition_variable room;
    std::vector<std::optional<Item>> slots;
    std::function<Item(uint64_t)> make;
    uint64_t count = 0;
    uint64_t window = 1;
    uint64_t claimed = 0;
    uint64_t taken = 0;
    // Since when the calling thread has waited for the item `taken`, if it is waiting.
    std::optional<std::chrono::steady_clock::time_point> waitingSince;
    int running = 0;
    bool stop = false;
    std::exception_ptr failure;
  };
  const auto shared = std::make_shared<Shared>();
  shared->slots.resize(static_cast<size_t>(window));
  shared->make = std::move(make);
  shared->count = count;
  shared->window = window;

  // Whether a worker that has just stored an item should wake the calling thread.
  const auto HandOverNow = [](const Shared& s) {
    if (!s.waitingSince || !s.slots[static_cast<size_t>(s.taken % s.window)]) return false;
    if (s.claimed >= s.count || s.claimed >= s.taken + s.window) return true;
    return std::chrono::steady_clock::now() - *s.waitingSince >=
           std::chrono::milliseconds(kPromptMs);
  };
  const auto work = [HandOverNow](std::shared_ptr<Shared> state) {
    Shared& s = *state;
    std::unique_lock lock(s.mutex);
    for (;;) {
      s.room.wait(lock,
                  [&] { return s.stop || s.claimed >= s.count || s.claimed < s.taken + s.window; });
      if (s.stop || s.claimed >= s.count) break;
      const uint64_t index = s.claimed++;
      lock.unlock();
      std::optional<Item> item;
      std::exception_ptr error;
      try {
        item.emplace(s.make(index));
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error) {
        if (!s.failure) s.failure = error;
        s.stop = true;
        s.room.notify_all();
      } else if (!s.stop) {
        s.slots[static_cast<size_t>(index % s.window)] = std::move(item);
      }
      if (s.stop || HandOverNow(s)) s.made.notify_all();
    }
    --s.running;
    s.made.notify_all();
  };
  shared->running = jobs;
  for (int j = 0; j < jobs; ++j) std::thread(work, shared).detach();

  Shared& s = *shared;
  std::unique_lock lock(s.mutex);
  while (s.taken < count && !s.stop) {
    std::optional<Item>& slot = s.slots[static_cast<size_t>(s.taken % window)];
    if (!slot) {
      if (!s.waitingSince) s.waitingSince = std::chrono::steady_clock::now();
      s.made.wait_for(lock, std::chrono::milliseconds(std::min(pollMs, kPromptMs)));
      if (stopRequested()) s.stop = true;
      continue;
    }
    s.waitingSince.reset();
    Item item = std::move(*slot);
    slot.reset();
    ++s.taken;
    s.room.notify_all();
    const bool nextReady = s.taken < count && s.slots[static_cast<size_t>(s.taken % window)];
    lock.unlock();
    const bool more = take(item, nextReady) && !stopRequested();
    lock.lock();
    if (!more) s.stop = true;
  }
  const bool finished = !s.stop;
  s.stop = true;
  s.room.notify_all();
  // After the last item the workers only have to notice that nothing is left.
  if (finished) s.made.wait(lock, [&] { return s.running == 0; });
  if (s.failure) std::rethrow_exception(s.failure);
  return s.taken;
}

}  // namespace grid
