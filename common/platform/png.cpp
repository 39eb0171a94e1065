#include "common/platform/png.hpp"

#include <png.h>

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/platform/files.hpp"
#include "common/run_time_error.hpp"

namespace grid {

namespace {

// The system's reason in a file error's detail ("cannot create 'x.png': Permission denied").
std::string Reason(const RunTimeError& error, const std::string& path) {
  const std::string detail = error.what();
  const std::string named = "'" + path + "': ";
  const size_t at = detail.find(named);
  return at == std::string::npos ? detail : detail.substr(at + named.size());
}

// The picture goes through the suite's own file writing: a temporary beside the name that
// replaces it only when complete, a device or a pipe written in place without waiting for
// a reader. libpng's own writer truncates the old picture first and removes the name on a
// failed write, which would delete a device node such as /dev/full.
void WriteFileBytes(const std::string& path, std::string_view bytes) {
  try {
    OpenForWriting(path);
    WriteText(bytes);
    CloseAllFiles();
  } catch (const RunTimeError& error) {
    DiscardOpenFiles();
    throw std::runtime_error("cannot write " + path + ": " + Reason(error, path));
  }
}

}  // namespace

// libpng's simplified API reports failures through the image's message instead of a
// long jump, which keeps C++ destructors safe.
void WritePng(const GraphicsScreen& screen, const std::string& path, int scale) {
  if (scale < 1) throw std::invalid_argument("a picture's scale is at least 1");
  std::array<uint8_t, 3 * kColourCount> colourMap{};
  for (int i = 0; i < kColourCount; ++i) {
    const uint32_t rgb = kPalette[static_cast<size_t>(i)];
    colourMap[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(rgb >> 16);
    colourMap[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>(rgb >> 8);
    colourMap[static_cast<size_t>(3 * i + 2)] = static_cast<uint8_t>(rgb);
  }
  const auto width = static_cast<size_t>(kGraphicsWidth * scale);
  const auto height = static_cast<size_t>(kGraphicsHeight * scale);
  std::vector<uint8_t> scaled;
  const uint8_t* pixels = screen.pixels();
  if (scale > 1) {
    // Nearest neighbour, as the window scales: each screen pixel becomes a square.
    scaled.resize(width * height);
    const auto s = static_cast<size_t>(scale);
    for (size_t y = 0; y < height; ++y) {
      const uint8_t* from = screen.pixels() + (y / s) * static_cast<size_t>(kGraphicsWidth);
      for (size_t x = 0; x < width; ++x) scaled[y * width + x] = from[x / s];
    }
    pixels = scaled.data();
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = kColourCount;
  // Measured first, then made in memory.
  png_alloc_size_t size = 0;
  std::string bytes;
  const auto stride = static_cast<png_int_32>(width);
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, colourMap.data()) != 0) {
    bytes.resize(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride,
                                  colourMap.data()) == 0) {
      size = 0;
    }
  }
  if (size == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot write " + path + ": " + message);
  }
  bytes.resize(size);
  WriteFileBytes(path, bytes);
}

uint32_t RgbImage::At(int x, int y) const {
  if (x < 0 || x >= width || y < 0 || y >= height) throw std::out_of_range("pixel off the image");
  const size_t at =
      3 * (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x));
  return static_cast<uint32_t>(rgb[at]) << 16 | static_cast<uint32_t>(rgb[at + 1]) << 8 |
         rgb[at + 2];
}

RgbImage ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read " + path + ": " + message);
  }
  image.format = PNG_FORMAT_RGB;
  RgbImage result;
  result.width = static_cast<int>(image.width);
  result.height = static_cast<int>(image.height);
  result.rgb.resize(PNG_IMAGE_SIZE(image));
  png_color black{0, 0, 0};
  if (png_image_finish_read(&image, &black, result.rgb.data(), 0, nullptr) == 0) {
    const std::string message = image.message;
    png_image_free(&image);
    throw std::runtime_error("cannot read " + path + ": " + message);
  }
  return result;
}

}  // namespace grid
