// gridpad's key loop from any loaded grid under any keys: the first 81 bytes are the
// loaded cells (each byte mod 10, so repeated digits and full boards come up), every
// further byte one key (any of the 37 the loop knows, a few it must ignore, and `e`
// rarely, since it ends the run). Before each key is handed out, the state the loop left
// must hold: a grid of 0..9 that changed, if at all, in the cursor cell only and to a
// value the acceptance rule allowed on the previous candidates; candidates equal to a
// fresh recomputation of the grid under the switches; the total and the warning flag
// matching them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/model.hpp"
#include "common/platform/graphics.hpp"
#include "common/platform/graphics_text.hpp"
#include "common/platform/keyboard.hpp"
#include "common/platform/text_screen.hpp"
#include "common/run_time_error.hpp"
#include "player/recompute.hpp"
#include "programs/gridpad/gridpad.hpp"
#include "programs/gridpad/player_state.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace grid::fuzz {
namespace {

// Every key the loop knows but `e`, and keys it must drop.
constexpr std::string_view kPlainKeys = "zscdln#ofhvyuarwijkmqbpxgt0123456789";
const std::string kIgnoredKeys[] = {"E", "B", std::string("\0K", 2), ""};

// A byte that is a key's character is that key (so kept inputs read as typed); `e`, which
// ends the run, only comes from its own byte. Any other byte picks a key from the lists.
std::string KeyForByte(uint8_t byte) {
  const char ch = static_cast<char>(byte);
  if (ch == 'e' || kPlainKeys.find(ch) != std::string_view::npos) return std::string(1, ch);
  const size_t index = byte % (kPlainKeys.size() + std::size(kIgnoredKeys));
  if (index < kPlainKeys.size()) return std::string(1, kPlainKeys[index]);
  return kIgnoredKeys[index - kPlainKeys.size()];
}

// Hands out the loop's keys, checking the state before each one; after `e` (or the last
// key) the input ends, which stops the run in the end dialog or the loop.
class CheckingKeyboard : public Keyboard {
 public:
  CheckingKeyboard(std::string_view keys, PlayerState& state) : keys_(keys), state_(state) {}

  void StartLoop() {
    looping_ = true;
    previous_ = state_.grid;
    expectFreshStart_ = true;
  }

  std::string ReadKeyNoWait() override { return WaitKey(); }

  std::string WaitKey() override {
    if (!looping_) return "n";  // the load question
    Check();
    if (ended_ || next_ >= keys_.size()) throw InputEnded{"the keys ran out"};
    const std::string key = KeyForByte(static_cast<uint8_t>(keys_[next_++]));
    ended_ = key == "e";
    return key;
  }

 private:
  void Check() {
    const Grid& grid = state_.grid;
    int changed = 0;
    for (int r = 0; r < 9; ++r) {
      for (int c = 0; c < 9; ++c) {
        const int value = grid.cell[r][c];
        FUZZ_CHECK(value >= 0 && value <= 9, "a cell outside 0..9");
        if (value == previous_.cell[r][c]) continue;
        ++changed;
        FUZZ_CHECK(r == state_.cursorRow && c == state_.cursorColumn, "a cell off the cursor");
        FUZZ_CHECK(!expectFreshStart_, "the first cycle after a load wrote a cell");
        const bool allowed =
            value == 0 ||
            (Flag(previousCube_, value, r, c) &&
             (previousCube_.assigned[r][c] == 0 || previousCube_.assigned[r][c] == value));
        FUZZ_CHECK(allowed, "an entry the acceptance rule refuses");
      }
    }
    FUZZ_CHECK(changed <= 1, "more than one cell changed by one key");

    CandidateCube fresh;
    const int16_t total = RecomputeCandidates(grid, fresh, state_.switches);
    FUZZ_CHECK(state_.cube == fresh, "candidates differ from a fresh recomputation");
    FUZZ_CHECK(state_.candidateTotal == total, "a stale candidate total");
    FUZZ_CHECK(state_.contradiction == HasContradiction(fresh), "a stale warning");

    previous_ = grid;
    previousCube_ = state_.cube;
    expectFreshStart_ = false;
  }

  std::string_view keys_;
  size_t next_ = 0;
  bool looping_ = false;
  bool ended_ = false;
  bool expectFreshStart_ = false;
  PlayerState& state_;
  Grid previous_;
  CandidateCube previousCube_;
};

void FuzzOne(const uint8_t* data, size_t size) {
  constexpr size_t kCells = 81;
  if (size < kCells) return;
  static PlayerState state;
  GraphicsScreen graphics;
  TextScreen text(kGraphicsTextRows, kGraphicsTextColumns);
  const std::string_view keys(reinterpret_cast<const char*>(data) + kCells, size - kCells);
  CheckingKeyboard keyboard(keys, state);
  const PadConsole console{graphics, text, keyboard};
  StartUp(console, state);
  // As a load leaves it: the file's digits in the grid, the first cycle still to come.
  for (size_t i = 0; i < kCells; ++i)
    state.grid.cell[i / 9][i % 9] = static_cast<int16_t>(data[i] % 10);
  state.loaded = true;
  keyboard.StartLoop();
  try {
    KeyLoop(console, state);
  } catch (const InputEnded&) {
  } catch (const ProgramEnd&) {
  }
}

}  // namespace
}  // namespace grid::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  grid::fuzz::FuzzOne(data, size);
  return 0;
}
