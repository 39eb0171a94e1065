#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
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
// polled while waiting, every `pollMs`. An exception from `make` stops the run and is
// thrown again from here. Returns the number of items taken.
template <typename Item>
uint64_t RunOrdered(uint64_t count, int jobs, uint64_t window,
                    const std::function<Item(uint64_t)>& make,
                    const std::function<bool(Item&, bool)>& take,
                    const std::function<bool()>& stopRequested, int pollMs = 50) {
  std::mutex mutex;
  std::condition_variable made;
  std::condition_variable room;
  std::vector<std::optional<Item>> slots(static_cast<size_t>(window));
  uint64_t claimed = 0;
  uint64_t taken = 0;
  bool stop = false;
  std::exception_ptr failure;

  const auto work = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      room.wait(lock, [&] { return stop || claimed >= count || claimed < taken + window; });
      if (stop || claimed >= count) return;
      const uint64_t index = claimed++;
      lock.unlock();
      std::optional<Item> item;
      std::exception_ptr error;
      try {
        item.emplace(make(index));
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (error) {
        if (!failure) failure = error;
        stop = true;
        room.notify_all();
      } else {
        slots[static_cast<size_t>(index % window)] = std::move(item);
      }
      made.notify_all();
    }
  };

  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) workers.emplace_back(work);

  {
    std::unique_lock lock(mutex);
    while (taken < count && !stop) {
      std::optional<Item>& slot = slots[static_cast<size_t>(taken % window)];
      if (!slot) {
        made.wait_for(lock, std::chrono::milliseconds(pollMs));
        if (stopRequested()) stop = true;
        continue;
      }
      Item item = std::move(*slot);
      slot.reset();
      ++taken;
      room.notify_all();
      const bool nextReady =
          taken < count && slots[static_cast<size_t>(taken % window)].has_value();
      lock.unlock();
      const bool more = take(item, nextReady) && !stopRequested();
      lock.lock();
      if (!more) stop = true;
    }
    stop = true;
    room.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
  if (failure) std::rethrow_exception(failure);
  return taken;
}

}  // namespace grid
