// What a gridpad user waits for after a key: the whole cycle of the key loop on a loaded
// hard puzzle (the switch flipped, the candidates recomputed, all 81 cells and the panel
// redrawn on the framebuffer, the contradiction test). Each iteration is one session:
// start-up, loading the file, then `keys` presses of "x"; the 0-key session measures the
// start-up alone, so the difference per key is the latency of one key press.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

void BM_GridpadKeyPress(benchmark::State& state) {
  const PuzzleFolder folder;
  const int presses = static_cast<int>(state.range(0));
  const std::string keys = "yp\r" + std::string(static_cast<size_t>(presses), 'x');
  for (auto _ : state) {
    GraphicsScreen graphics;
    TextScreen text(kGraphicsTextRows, kGraphicsTextColumns);
    GraphicsText layer(graphics);
    text.SetOutput(&layer);
    ScriptedKeyboard keyboard(keys);
    PlayerState player;
    try {
      RunGridpad(PadConsole{graphics, text, keyboard}, player);
    } catch (const InputEnded&) {
      // the keys ran out: the session is over
    }
    benchmark::DoNotOptimize(graphics.pixels());
  }
  state.SetItemsProcessed(state.iterations() * presses);
}
BENCHMARK(BM_GridpadKeyPress)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace grid
