// A small program over the window platform, not a deliverable: it opens the window,
// draws a known picture with every graphics operation, saves the framebuffer as a PNG
// and echoes each key it receives, one line per key.
//
//   window_demo [snapshot.png]
//   keys: "q" ends (status 0); "s" saves the snapshot again; "b" beeps; every other
//   printable key is also printed on the screen.
#include <cstdio>
#include <string>

#include "common/platform/graphics_session.hpp"
#include "common/platform/lifecycle.hpp"
#include "common/platform/png.hpp"

namespace {

void DrawPicture(grid::GraphicsScreen& graphics, grid::TextScreen& text) {
  graphics.SetGraphicsMode();
  for (int colour = 0; colour < grid::kColourCount; ++colour) {
    graphics.FillBox(20 * colour, 150, 20 * colour + 19, 199, colour);
  }
  for (int k = 0; k <= 9; ++k) {
    const int colour = k % 3 == 0 ? 7 : 4;
    graphics.DrawLine(18 * k, 25, 18 * k, 187 - 50, colour);
    graphics.DrawLine(0, 25 + 12 * k, 162, 25 + 12 * k, colour);
  }
  graphics.DrawBox(170, 25, 251, 106, 2);
  graphics.DrawCircle(210, 65, 30, 14);
  graphics.DrawCircle(210, 65, 2, 13);
  graphics.DrawCircle(280, 60, 0, 0);
  graphics.FillBoxRelative(0, 0, -4, 5, 0);
  graphics.DrawPath("c0r4u5c7");
  graphics.DrawPath("l4d5r4u3l4r4bu2");       // a big 6
  graphics.DrawLine(-40, 120, 400, 140, 11);  // clipped at both sides
  text.PlaceCursor(1, 1);
  text.SetTextColour(15);
  text.PrintText("window demo 0123456789 #?");
  text.PlaceCursor(23, 34);
  text.SetTextColour(4);
  text.PrintText("Fatal");
  text.PlaceCursor(3, 1);
  text.SetTextColour(10);
}

// Printable keys as they are; every other byte as \xNN.
std::string Shown(const std::string& key) {
  std::string shown;
  for (char ch : key) {
    if (ch > ' ' && ch <= '~' && ch != '\\') {
      shown += ch;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(ch));
      shown += code;
    }
  }
  return shown;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void Run(grid::GraphicsSession& session, const std::string& snapshot) {
  DrawPicture(session.graphics(), session.screen());
  if (!snapshot.empty()) grid::WritePng(session.graphics(), snapshot);
  session.Present();
  Say("ready");
  for (;;) {
    const std::string key = session.keyboard().WaitKey();
    Say(Shown(key));
    if (key == "q") grid::EndProgram(0);
    if (key == "b") session.screen().Beep();
    if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~') session.screen().PrintText(key);
    if (key == "s" && !snapshot.empty()) {
      grid::WritePng(session.graphics(), snapshot);
      session.Present();
      Say("saved");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  grid::GraphicsSession session;
  const std::string snapshot = argc > 1 ? argv[1] : "";
  return grid::RunProgram(
      "window_demo", [&] { Run(session, snapshot); }, [](const grid::RunTimeError&) {});
}
