// What a gridpad user waits for after a key: the whole cycle of the key loop on a loaded
// hard puzzle (the switch flipped, the candidates recomputed, all 81 cells and the panel
// redrawn on the framebuffer, the contradiction test). Each iteration is one session:
// start-up, loading the file, then `keys` presses of "x"; the 0-key session measures the
// start-up alone, so the difference per key is the latency of one key press. Each press
// is timed too, from the key's delivery to the next key's (the whole cycle in between),
// for the median and the slowest over all sessions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/corpus.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/puzzle_file.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace grid {
namespace {

// A scratch folder holding the puzzle file, the current folder while it lives.
class PuzzleFolder {
 public:
  PuzzleFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gridpad_bench.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    WritePuzzleFile("p.txt", HardCorpus().front());
  }
  ~PuzzleFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

// The scripted keys, noting when each is delivered.
class TimedKeyboard : public ScriptedKeyboard {
 public:
  using Clock = std::chrono::steady_clock;
  TimedKeyboard(std::string_view keys, std::vector<Clock::time_point>& deliveries)
      : ScriptedKeyboard(keys), deliveries_(deliveries) {}
  std::string ReadKeyNoWait() override {
    std::string key = ScriptedKeyboard::ReadKeyNoWait();
    if (!key.empty()) deliveries_.push_back(Clock::now());
    return key;
  }

 private:
  std::vector<Clock::time_point>& deliveries_;
};

void BM_GridpadKeyPress(benchmark::State& state) {
  const PuzzleFolder folder;
  const int presses = static_cast<int>(state.range(0));
  const std::string keys = "yp\r" + std::string(static_cast<size_t>(presses), 'x');
  std::vector<TimedKeyboard::Clock::time_point> deliveries;
  std::vector<double> pressMs;
  for (auto _ : state) {
    deliveries.clear();
    deliveries.reserve(keys.size());
    GraphicsScreen graphics;
    TextScreen text(kGraphicsTextRows, kGraphicsTextColumns);
    GraphicsText layer(graphics);
    text.SetOutput(&layer);
    TimedKeyboard keyboard(keys, deliveries);
    PlayerState player;
    try {
      RunGridpad(PadConsole{graphics, text, keyboard}, player);
    } catch (const InputEnded&) {
      // the keys ran out: the session is over
    }
    benchmark::DoNotOptimize(graphics.pixels());
    // A press lasts from its key to the next one; the last press has no next key.
    for (size_t k = keys.size() - static_cast<size_t>(presses); k + 1 < deliveries.size(); ++k)
      pressMs.push_back(
          std::chrono::duration<double, std::milli>(deliveries[k + 1] - deliveries[k]).count());
  }
  state.SetItemsProcessed(state.iterations() * presses);
  if (!pressMs.empty()) {
    std::sort(pressMs.begin(), pressMs.end());
    state.counters["median_press_ms"] = pressMs[pressMs.size() / 2];
    state.counters["worst_press_ms"] = pressMs.back();
  }
}
BENCHMARK(BM_GridpadKeyPress)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grid
