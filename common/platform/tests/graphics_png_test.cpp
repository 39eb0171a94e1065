#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "common/platform/graphics.hpp"
#include "common/platform/png.hpp"

namespace grid {
namespace {

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() /
        ("graphics_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(PngTest, SnapshotShowsEveryColourOfThePalette) {
  GraphicsScreen screen;
  for (int colour = 0; colour < kColourCount; ++colour) {
    screen.FillBox(20 * colour, 0, 20 * colour + 19, 199, colour);
  }
  screen.DrawLine(0, 199, 319, 0, 15);
  const std::string path = (folder / "screen.png").string();
  WritePng(screen, path);

  const RgbImage image = ReadPng(path);
  ASSERT_EQ(image.width, kGraphicsWidth);
  ASSERT_EQ(image.height, kGraphicsHeight);
  for (int y = 0; y < kGraphicsHeight; ++y) {
    for (int x = 0; x < kGraphicsWidth; ++x) {
      ASSERT_EQ(image.At(x, y), kPalette[static_cast<size_t>(screen.Pixel(x, y))])
          << "at (" << x << ", " << y << ")";
    }
  }
}

TEST_F(PngTest, ScaledSnapshotMakesEachPixelASquare) {
  GraphicsScreen screen;
  screen.DrawLine(0, 0, 319, 199, 4);
  screen.FillBox(300, 10, 319, 30, 14);
  const std::string path = (folder / "scaled.png").string();
  WritePng(screen, path, 3);

  const RgbImage image = ReadPng(path);
  ASSERT_EQ(image.width, 3 * kGraphicsWidth);
  ASSERT_EQ(image.height, 3 * kGraphicsHeight);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      ASSERT_EQ(image.At(x, y), kPalette[static_cast<size_t>(screen.Pixel(x / 3, y / 3))])
          << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_THROW(WritePng(screen, path, 0), std::invalid_argument);
}

TEST_F(PngTest, FailuresAreReported) {
  GraphicsScreen screen;
  EXPECT_THROW(WritePng(screen, (folder / "no such folder" / "x.png").string()),
               std::runtime_error);
  EXPECT_THROW(ReadPng((folder / "missing.png").string()), std::runtime_error);
  const std::string text = (folder / "text.png").string();
  std::ofstream(text) << "not a picture\n";
  EXPECT_THROW(ReadPng(text), std::runtime_error);
}

}  // namespace
}  // namespace grid
