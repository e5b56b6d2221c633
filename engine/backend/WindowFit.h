#pragma once
// The size of the window the game opens when none is asked for: the wanted size, shrunk with
// its shape kept until it and its frame (title bar, borders) fit the display's usable area
// (the screen less the desktop's panels), so neither the title bar nor the bottom of the
// game opens off screen.
#include <algorithm>

namespace eng {

struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

inline void FitWindowToDisplay(int usableW, int usableH, const WindowFrame& frame, int& w, int& h) {
  if (usableW <= 0 || usableH <= 0 || w <= 0 || h <= 0) return;  // nothing known: keep the size
  const int roomW = std::max(1, usableW - frame.left - frame.right);
  const int roomH = std::max(1, usableH - frame.top - frame.bottom);
  if (w <= roomW && h <= roomH) return;
  const double s = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
  w = std::max(1, static_cast<int>(w * s));
  h = std::max(1, static_cast<int>(h * s));
}

}  // namespace eng
