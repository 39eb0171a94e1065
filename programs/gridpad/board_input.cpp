/*
 * Turns one read from the keyboard or mouse into board keys. ReadBoardInput passes a read that
 * holds no click through BoardKey; a click is tried against the candidate board first and then
 * against the switch panel. The player state is only read: a click on a cell becomes ordinary
 * cursor keys, counted from where the cursor is now.
 */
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

// The cursor keys from the cursor cell to (row, column): up or down first, then left or
// right.
std::vector<std::string> CursorKeysTo(const PlayerState& state, int row, int column) {
  // At most one loop of each pair runs: from (2, 5) to (4, 3) the keys are m, m, j, j.
  std::vector<std::string> keys;
  for (int r = state.cursorRow; r > row; --r) keys.emplace_back("i");
  for (int r = state.cursorRow; r < row; ++r) keys.emplace_back("m");
  for (int c = state.cursorColumn; c > column; --c) keys.emplace_back("j");
  for (int c = state.cursorColumn; c < column; ++c) keys.emplace_back("k");
  return keys;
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
  // The far lines count as inside. On the 162-pixel board x = 162 divides to 9, which the min
  // below brings back to column 8.
  if (x < 0 || y < 0 || x > extent || y > extent) return std::nullopt;
  return CellPosition{std::min(y / board.cellSize, 8), std::min(x / board.cellSize, 8)};
}

std::optional<std::string_view> SwitchKeyAt(ScreenPoint point) {
  // Tested before the division, which rounds toward zero: y = -3 would otherwise count as text row
  // 1.
  if (point.x < 0 || point.y < 0 || point.x >= kGraphicsWidth || point.y >= kGraphicsHeight)
    return std::nullopt;
  // Text rows and columns count from 1, so pixel x = 264 is the first of column 34.
  const int row = point.y / kCellPixels + 1;
  const int column = point.x / kCellPixels + 1;
  if (column < kPanelFirstColumn || column > kPanelLastColumn) return std::nullopt;
  for (const TechniqueSwitchRow& line : kTechniqueSwitches) {
    if (line.panelRow == row) return std::string_view(line.key);
  }
  return std::nullopt;
}

std::vector<std::string> ReadBoardInput(std::string_view read, const PlayerState& state) {
  const std::optional<ScreenPoint> click = ClickPoint(read);
  if (!click) return {BoardKey(read)};
  if (const std::optional<CellPosition> cell = CandidateCellAt(*click))
    return CursorKeysTo(state, cell->row, cell->column);
  if (const std::optional<std::string_view> key = SwitchKeyAt(*click)) return {std::string(*key)};
  return {};
}

}  // namespace grid
