#include "common/platform/graphics_text.hpp"

#include "common/platform/font.hpp"
#include "common/run_time_error.hpp"

namespace grid {

void GraphicsText::OnClear() {
  screen_.ClearScreen();
}

// The whole 8x8 cell is painted, so a blank erases what was drawn there before.
void GraphicsText::OnChar(int row, int column, char ch, int colour) {
  const Glyph& glyph = GlyphOf(ch);
  const int left = kGlyphSize * (column - 1);
  const int top = kGlyphSize * (row - 1);
  for (int y = 0; y < kGlyphSize; ++y) {
    for (int x = 0; x < kGlyphSize; ++x) {
      const bool on = (glyph[static_cast<size_t>(y)] >> (kGlyphSize - 1 - x) & 1) != 0;
      screen_.PutPixel(left + x, top + y, on ? colour : 0);
    }
  }
}

// Moving the pixels keeps whatever graphics were drawn between the text lines, exactly as
// the text model moved its rows; redrawing the rows from the model would wipe them.
void GraphicsText::OnScroll() {
  screen_.ScrollUp(kGlyphSize);
}

// Refused here, before any character is drawn in it: the screen has sixteen colours.
void GraphicsText::OnColour(int colour) {
  if (colour < 0 || colour >= kColourCount)
    throw RunTimeError(ErrorNumber::kIllegalArgument, "no such colour");
}

void GraphicsText::OnBeep() {
  if (beeper_ != nullptr) beeper_->Beep();
}

}  // namespace grid
