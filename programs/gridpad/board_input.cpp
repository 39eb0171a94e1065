#include "programs/gridpad/board_input.hpp"

#include <algorithm>

#include "common/platform/graphics.hpp"
#include "common/platform/key_decoder.hpp"
#include "programs/gridpad/boards.hpp"
#include "programs/gridpad/commands.hpp"

namespace grid {

namespace {

constexpr int kPanelFirstColumn = 34;
constexpr int kPanelLastColumn = 39;
constexpr int kCellPixels = 8;

// The cursor key whose step ends on (row, column): a column key when the column changes,
// else a row key; nothing when the cursor is there already.
std::optional<std::string_view> LastStepKey(const PlayerState& state, int row, int column) {
  if (column != state.cursorColumn) return column > state.cursorColumn ? "k" : "j";
  if (row != state.cursorRow) return row > state.cursorRow ? "m" : "i";
  return std::nullopt;
}

}  // namespace

std::string BoardKey(std::string_view read) {
  if (read == kKeyUp) return "i";
  if (read == kKeyDown) return "m";
  if (read == kKeyLeft) return "j";
  if (read == kKeyRight) return "k";
  if (read == kKeyBackspace || read == kKeyDelete) return "0";
  if (read == kKeyClose) return std::string(kEndKey);
  return std::string(read);
}

std::optional<CellPosition> CandidateCellAt(ScreenPoint point) {
  const Board& board = kCandidateBoard;
  const int extent = 9 * board.cellSize;
  const int x = point.x - board.x;
  const int y = point.y - board.y;
  if (x < 0 || y < 0 || x > extent || y > extent) return std::nullopt;
  return CellPosition{std::min(y / board.cellSize, 8), std::min(x / board.cellSize, 8)};
}

std::optional<std::string_view> SwitchKeyAt(ScreenPoint point) {
  if (point.x < 0 || point.y < 0 || point.x >= kGraphicsWidth || point.y >= kGraphicsHeight)
    return std::nullopt;
  const int row = point.y / kCellPixels + 1;
  const int column = point.x / kCellPixels + 1;
  if (column < kPanelFirstColumn || column > kPanelLastColumn) return std::nullopt;
  for (const TechniqueSwitchRow& line : kTechniqueSwitches) {
    if (line.panelRow == row) return std::string_view(line.key);
  }
  return std::nullopt;
}

std::optional<BoardInput> ReadBoardInput(std::string_view read, const PlayerState& state) {
  const std::optional<ScreenPoint> click = ClickPoint(read);
  if (!click) return BoardInput{BoardKey(read), std::nullopt};
  if (const std::optional<CellPosition> cell = CandidateCellAt(*click)) {
    const std::optional<std::string_view> key = LastStepKey(state, cell->row, cell->column);
    if (!key) return std::nullopt;
    return BoardInput{std::string(*key), *cell};
  }
  if (const std::optional<std::string_view> key = SwitchKeyAt(*click))
    return BoardInput{std::string(*key), std::nullopt};
  return std::nullopt;
}

}  // namespace grid
