/*
 * Saves the board after each recorded given, so that a removal test can restart from the last
 * saved board that the removals leave valid. The order is StartPath, RecordStep for each given,
 * EndPath, then SinglesFromPath and KeepRemoval.
 */
#include "generator/fill_path.hpp"

#include <algorithm>

#include "generator/bands_cube.hpp"

namespace grid {

void StartPath(FillPath& path) {
  path.count = 0;
  path.intact = 0;
  path.usable = false;
  for (int8_t& s : path.step) s = -1;
}

void RecordStep(FillPath& path, int i, const DigitBands& board) {
  if (path.step[i] >= 0) return;
  path.step[i] = static_cast<int8_t>(path.count);
  path.cell[path.count] = static_cast<uint8_t>(i);
  path.after[path.count] = board;
  ++path.count;
}

void EndPath(FillPath& path, bool usable) {
  path.usable = usable;
  path.intact = usable ? path.count : 0;
}

namespace {

// The earliest step among the orbit's members.
int FirstStep(const FillPath& path, const RemovedOrbit& removed) {
  // Stays at path.count when no member was recorded, so the callers' minimum is then intact.
  int first = path.count;
  for (int k = 0; k < removed.count; ++k) {
    const int s = path.step[9 * removed.entry[k].row + removed.entry[k].column];
    if (s >= 0) first = std::min(first, s);
  }
  return first;
}

}  // namespace

void KeepRemoval(FillPath& path, const RemovedOrbit& removed) {
  path.intact = std::min(path.intact, FirstStep(path, removed));
}

bool SinglesFromPath(const FillPath& path, const Grid& grid, const RemovedOrbit& removed,
                     DigitBands& board) {
  const int start = std::min(path.intact, FirstStep(path, removed));
  if (start == 0) {
    StartBands(board);
  } else {
    // after[k] includes step k itself: with start 5, after[4] holds steps 0 to 4 and the loop
    // below resumes at step 5.
    board = path.after[start - 1];
  }
  GivenSet later{};
  for (int s = start; s < path.count; ++s) {
    const int i = path.cell[s];
    const int d = grid.cell[i / 9][i % 9];
    // Cells removed since the fill are 0 in the Grid and so stay out.
    if (d != 0) AddToGivenSet(later, d - 1, i);
  }
  if (!AddGivens(board, later)) return false;
  return PropagateSingles(board);
}

}  // namespace grid
