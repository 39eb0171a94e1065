#pragma once

#include "common/platform/graphics.hpp"
#include "common/platform/text_screen.hpp"

namespace grid {

// The text grid that sits on the graphics screen: 25 rows of 40 cells of 8x8 pixels.
inline constexpr int kGraphicsTextRows = 25;
inline constexpr int kGraphicsTextColumns = 40;

// Whatever can make a short sound (the window's tone, a terminal bell).
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

// Shows a TextScreen(25, 40) on a GraphicsScreen: each character written is drawn over its
// whole cell, the glyph in the text colour and the rest of the cell in colour 0, so
// printing blanks erases whatever was drawn there. Clearing blanks every pixel; scrolling
// moves the pixels up one text row, so graphics scroll with the text as the whole screen
// does; the new bottom row is colour 0.
//
//   TextScreen text(kGraphicsTextRows, kGraphicsTextColumns);
//   GraphicsScreen screen;
//   GraphicsText layer(screen);
//   text.SetOutput(&layer);
class GraphicsText : public ConsoleOutput {
 public:
  explicit GraphicsText(GraphicsScreen& screen) : screen_(screen) {}
  // Where OnBeep goes; without one a beep is silent.
  void SetBeeper(Beeper* beeper) { beeper_ = beeper; }

  void OnClear() override;
  void OnChar(int row, int column, char ch, int colour) override;
  void OnScroll() override;
  // A colour outside 0..15 is error 5.
  void OnColour(int colour) override;
  void OnBeep() override;

 private:
  GraphicsScreen& screen_;
  Beeper* beeper_ = nullptr;
};

}  // namespace grid
