#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace grid {

inline constexpr int kGraphicsWidth = 320;
inline constexpr int kGraphicsHeight = 200;
inline constexpr int kColourCount = 16;

// The standard sixteen colours as 0xRRGGBB, indexed by colour number.
inline constexpr std::array<uint32_t, kColourCount> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The current point shared by the line, box, circle and path operations, in whole pixels
// (it may lie off the screen), and the colour the path language draws in.
struct Pen {
  int x = kGraphicsWidth / 2;
  int y = kGraphicsHeight / 2;
  int colour = 15;
};

// The 320x200 screen of colour numbers 0..15, x from the left, y from the top.
// Coordinates are reals rounded to the nearest pixel (halves to even; beyond the 16-bit
// range is error 6); whatever falls off the screen is clipped. A colour outside 0..15 is
// error 5.
class GraphicsScreen {
 public:
  GraphicsScreen() = default;

  // A blank screen (colour 0), the Pen at the centre in colour 15.
  void SetGraphicsMode();
  // Every pixel colour 0; the Pen stays where it is.
  void ClearScreen();

  // Both end points included. Pen := (x2, y2).
  void DrawLine(double x1, double y1, double x2, double y2, int colour);
  // The outline of the rectangle with opposite corners (x1, y1), (x2, y2). Pen := (x2, y2).
  void DrawBox(double x1, double y1, double x2, double y2, int colour);
  // The filled rectangle, both corners included. Pen := (x2, y2).
  void FillBox(double x1, double y1, double x2, double y2, int colour);

  // The relative forms: the first corner is (dx1, dy1) from the Pen, the second is
  // (dx2, dy2) from the first corner.
  void DrawLineRelative(double dx1, double dy1, double dx2, double dy2, int colour);
  void DrawBoxRelative(double dx1, double dy1, double dx2, double dy2, int colour);
  void FillBoxRelative(double dx1, double dy1, double dx2, double dy2, int colour);

  // The outline of a circle of `radius` horizontal pixels around (x, y), squeezed to 5/6
  // vertically so that it looks round on a 4:3 display of this screen; radius 0 is the
  // single pixel (x, y). Pen := (x, y).
  void DrawCircle(double x, double y, double radius, int colour);

  // Runs a pen-movement string from the Pen: "u", "d", "l", "r" with an optional count
  // (default 1) draw in the pen colour and move the Pen, "b" in front of one of them moves
  // without drawing, "c" with a number sets the pen colour (kept for later strings).
  // Letters in either case; blanks, "," and ";" between commands are skipped. A bad
  // string is error 5 and draws nothing.
  void DrawPath(std::string_view commands);

  const Pen& pen() const { return pen_; }
  // The colour at (x, y); off the screen is error 9.
  int Pixel(int x, int y) const;
  // Row-major, kGraphicsWidth x kGraphicsHeight colour numbers.
  const uint8_t* pixels() const { return pixels_.data(); }
  // Grows with every change of the pixels, so a window knows when to show them again.
  uint32_t changeCount() const { return changes_; }

  // For the text layer: one pixel, clipped (no rounding, no Pen change).
  void PutPixel(int x, int y, int colour);
  // Moves the whole picture up by `rows` pixel rows; the rows freed at the bottom become
  // colour 0.
  void ScrollUp(int rows);

 private:
  void Plot(int x, int y, uint8_t colour);
  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  void Fill(int x1, int y1, int x2, int y2, uint8_t colour);

  std::array<uint8_t, kGraphicsWidth * kGraphicsHeight> pixels_{};
  Pen pen_;
  uint32_t changes_ = 0;
};

}  // namespace grid
