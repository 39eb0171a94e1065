#include "common/platform/graphics.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/platform/numbers.hpp"
#include "common/run_time_error.hpp"

namespace grid {

namespace {

// Vertical radius per horizontal pixel of radius: 320x200 shown at 4:3 makes a pixel
// 6/5 as high as it is wide.
constexpr double kCircleAspect = 5.0 / 6.0;

uint8_t CheckedColour(int colour) {
  if (colour < 0 || colour >= kColourCount)
    throw RunTimeError(ErrorNumber::kIllegalArgument, "no such colour");
  return static_cast<uint8_t>(colour);
}

int ToPixel(double coordinate) {
  return RoundToInteger(coordinate);
}

int NearestWhole(double value) {
  return static_cast<int>(std::floor(value + 0.5));
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kGraphicsWidth && y >= 0 && y < kGraphicsHeight;
}

}  // namespace

void GraphicsScreen::SetGraphicsMode() {
  pixels_.fill(0);
  pen_ = Pen{};
  ++changes_;
}

void GraphicsScreen::ClearScreen() {
  pixels_.fill(0);
  ++changes_;
}

void GraphicsScreen::DrawLine(double x1, double y1, double x2, double y2, int colour) {
  const uint8_t c = CheckedColour(colour);
  const int px1 = ToPixel(x1), py1 = ToPixel(y1), px2 = ToPixel(x2), py2 = ToPixel(y2);
  Line(px1, py1, px2, py2, c);
  pen_.x = px2;
  pen_.y = py2;
}

void GraphicsScreen::DrawBox(double x1, double y1, double x2, double y2, int colour) {
  const uint8_t c = CheckedColour(colour);
  const int px1 = ToPixel(x1), py1 = ToPixel(y1), px2 = ToPixel(x2), py2 = ToPixel(y2);
  Line(px1, py1, px2, py1, c);
  Line(px2, py1, px2, py2, c);
  Line(px2, py2, px1, py2, c);
  Line(px1, py2, px1, py1, c);
  pen_.x = px2;
  pen_.y = py2;
}

void GraphicsScreen::FillBox(double x1, double y1, double x2, double y2, int colour) {
  const uint8_t c = CheckedColour(colour);
  const int px1 = ToPixel(x1), py1 = ToPixel(y1), px2 = ToPixel(x2), py2 = ToPixel(y2);
  Fill(px1, py1, px2, py2, c);
  pen_.x = px2;
  pen_.y = py2;
}

// The first corner is a pixel (the Pen plus the offset, rounded); the second is measured
// from that pixel.
void GraphicsScreen::DrawLineRelative(double dx1, double dy1, double dx2, double dy2, int colour) {
  const int x1 = ToPixel(pen_.x + dx1), y1 = ToPixel(pen_.y + dy1);
  DrawLine(x1, y1, x1 + dx2, y1 + dy2, colour);
}

void GraphicsScreen::DrawBoxRelative(double dx1, double dy1, double dx2, double dy2, int colour) {
  const int x1 = ToPixel(pen_.x + dx1), y1 = ToPixel(pen_.y + dy1);
  DrawBox(x1, y1, x1 + dx2, y1 + dy2, colour);
}

void GraphicsScreen::FillBoxRelative(double dx1, double dy1, double dx2, double dy2, int colour) {
  const int x1 = ToPixel(pen_.x + dx1), y1 = ToPixel(pen_.y + dy1);
  FillBox(x1, y1, x1 + dx2, y1 + dy2, colour);
}

// An ellipse with horizontal radius a and vertical radius b = a * 5/6. Its flat parts are
// plotted once per column and its steep parts once per row, so the outline has no gaps
// and no doubled pixels.
void GraphicsScreen::DrawCircle(double x, double y, double radius, int colour) {
  const uint8_t c = CheckedColour(colour);
  const int cx = ToPixel(x), cy = ToPixel(y);
  const double a = std::fabs(radius);
  const int reachX = ToPixel(a);
  pen_.x = cx;
  pen_.y = cy;
  if (reachX == 0) {
    Plot(cx, cy, c);
    ++changes_;
    return;
  }
  const double b = a * kCircleAspect;
  auto plotFour = [&](int dx, int dy) {
    Plot(cx + dx, cy + dy, c);
    Plot(cx - dx, cy + dy, c);
    Plot(cx + dx, cy - dy, c);
    Plot(cx - dx, cy - dy, c);
  };
  for (int dx = 0; dx <= reachX; ++dx) {
    const double t = std::min(1.0, dx / a);
    const double dy = b * std::sqrt(1.0 - t * t);
    if (b * b * dx <= a * a * dy) plotFour(dx, NearestWhole(dy));  // slope at most 1
  }
  const int reachY = NearestWhole(b);
  for (int dy = 0; dy <= reachY; ++dy) {
    const double t = std::min(1.0, dy / b);
    const double dx = a * std::sqrt(1.0 - t * t);
    if (a * a * dy <= b * b * dx) plotFour(NearestWhole(dx), dy);  // slope at least 1
  }
  ++changes_;
}

int GraphicsScreen::Pixel(int x, int y) const {
  CheckIndex(x, kGraphicsWidth);
  CheckIndex(y, kGraphicsHeight);
  return pixels_[static_cast<size_t>(y * kGraphicsWidth + x)];
}

void GraphicsScreen::PutPixel(int x, int y, int colour) {
  Plot(x, y, CheckedColour(colour));
  ++changes_;
}

void GraphicsScreen::ScrollUp(int rows) {
  const int kept = std::clamp(kGraphicsHeight - rows, 0, kGraphicsHeight);
  const auto freed = pixels_.begin() + kept * kGraphicsWidth;
  std::copy(pixels_.end() - kept * kGraphicsWidth, pixels_.end(), pixels_.begin());
  std::fill(freed, pixels_.end(), uint8_t{0});
  ++changes_;
}

void GraphicsScreen::Plot(int x, int y, uint8_t colour) {
  if (OnScreen(x, y)) pixels_[static_cast<size_t>(y * kGraphicsWidth + x)] = colour;
}

// Bresenham over the whole line, plotting only what is on the screen, so a clipped line
// has exactly the pixels of the same line drawn on a larger screen. Coordinates are
// 16-bit, so a line has at most 65536 steps.
void GraphicsScreen::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    Plot(x, y, colour);
    if (x == x2 && y == y2) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
  ++changes_;
}

void GraphicsScreen::Fill(int x1, int y1, int x2, int y2, uint8_t colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), kGraphicsWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), kGraphicsHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x)
      pixels_[static_cast<size_t>(y * kGraphicsWidth + x)] = colour;
  }
  ++changes_;
}

}  // namespace grid
