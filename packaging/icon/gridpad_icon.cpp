// Draws gridpad's icon with the program's own board pieces (box lines, big digits, a
// candidate glyph and the cursor outline) and writes it as a 48x48 palette PNG.
//
//   gridpad_icon <out.png>          writes the icon
//   gridpad_icon --check <icon.png> exits 0 when the file shows exactly today's drawing
#include <png.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "common/platform/graphics.hpp"
#include "common/platform/png.hpp"
#include "programs/gridpad/boards.hpp"

namespace {

// The icon is drawn at 24x24 in the top-left corner of the screen and doubled, so each
// screen pixel stays a crisp 2x2 square, as in gridpad's scaled window.
constexpr int kDrawnSize = 24;
constexpr int kScale = 2;
constexpr int kIconSize = kDrawnSize * kScale;
constexpr int kCell = 7;
constexpr int kOrigin = 1;

// One box of a board: digits entered in six cells, one candidate left in the cursor cell.
constexpr int kDigits[3][3] = {{5, 3, 0}, {6, 0, 0}, {0, 9, 8}};
constexpr int kCursorRow = 1;
constexpr int kCursorColumn = 1;
constexpr int kCandidate = 7;

int Edge(int k) {
  return kOrigin + k * kCell;
}

grid::GraphicsScreen DrawIcon() {
  grid::GraphicsScreen screen;
  screen.SetGraphicsMode();
  constexpr int kThinColour = 8;
  constexpr int kCursorColour = 2;
  for (int k = 1; k <= 2; ++k) {
    screen.DrawLine(Edge(k), Edge(0), Edge(k), Edge(3), kThinColour);
    screen.DrawLine(Edge(0), Edge(k), Edge(3), Edge(k), kThinColour);
  }
  screen.DrawBox(Edge(0), Edge(0), Edge(3), Edge(3), grid::kBoxLineColour);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The big digit's anchor is its top-right pixel, as on the entry board.
      if (kDigits[r][c] != 0)
        grid::DrawBigDigit(screen, Edge(c + 1) - 1, Edge(r) + 1, kDigits[r][c]);
    }
  }
  const int centreX = Edge(kCursorColumn) + 4;
  const int centreY = Edge(kCursorRow) + 3;
  grid::DrawSmallDigit(screen, centreX, centreY, kCandidate, true);
  screen.DrawBox(Edge(kCursorColumn), Edge(kCursorRow), Edge(kCursorColumn + 1),
                 Edge(kCursorRow + 1), kCursorColour);
  return screen;
}

// Colour number of icon pixel (x, y).
int IconPixel(const grid::GraphicsScreen& screen, int x, int y) {
  return screen.Pixel(x / kScale, y / kScale);
}

bool WriteIcon(const grid::GraphicsScreen& screen, const char* path) {
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kIconSize, kIconSize, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[grid::kColourCount];
  for (int i = 0; i < grid::kColourCount; ++i) {
    const uint32_t rgb = grid::kPalette[static_cast<size_t>(i)];
    palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                  static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, palette, grid::kColourCount);
  png_write_info(png, info);
  std::vector<png_byte> row(kIconSize);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x)
      row[static_cast<size_t>(x)] = static_cast<png_byte>(IconPixel(screen, x, y));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// Compares pixels rather than bytes: another zlib may pack the same picture differently.
bool IconMatches(const grid::GraphicsScreen& screen, const char* path, std::string& why) {
  const grid::RgbImage image = grid::ReadPng(path);
  if (image.width != kIconSize || image.height != kIconSize) {
    why = "the icon is " + std::to_string(image.width) + "x" + std::to_string(image.height);
    return false;
  }
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if (image.At(x, y) != grid::kPalette[static_cast<size_t>(IconPixel(screen, x, y))]) {
        why = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
        return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const grid::GraphicsScreen screen = DrawIcon();
    if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
      std::string why;
      if (IconMatches(screen, argv[2], why)) return 0;
      std::fprintf(stderr, "gridpad_icon: %s no longer matches the drawing: %s\n", argv[2],
                   why.c_str());
      return 1;
    }
    if (argc == 2) {
      if (WriteIcon(screen, argv[1])) return 0;
      std::fprintf(stderr, "gridpad_icon: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "gridpad_icon: %s\n", error.what());
    return 1;
  }
  std::fprintf(stderr, "usage: gridpad_icon <out.png> | gridpad_icon --check <icon.png>\n");
  return 2;
}
