#pragma once

#include <string>
#include <string_view>

#include "common/model.hpp"
#include "common/platform/graphics.hpp"

namespace grid {

// The keys --keys may hold: every key the board takes except "e", which would leave the
// board for the end dialog.
bool IsSnapshotKey(char key);

// Draws on `graphics` what gridpad's window shows once `puzzle` is opened and `keys` are
// typed on the board, each character one key: the same flow as the window, with the
// keys scripted and no display. Refused keys do what they do in the window (nothing).
void DrawSnapshot(const Grid& puzzle, std::string_view keys, GraphicsScreen& graphics);

// The snapshot as a PNG, each pixel a `scale` x `scale` square. A file that cannot be
// written throws std::runtime_error.
void WriteSnapshot(const Grid& puzzle, std::string_view keys, int scale, const std::string& path);

}  // namespace grid
