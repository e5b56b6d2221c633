// The default window shrinks, shape kept, until it and its frame fit the usable display.
#include <gtest/gtest.h>

#include "engine/backend/WindowFit.h"

namespace {

TEST(WindowFit, TheDefaultWindowAndItsFrameFitTheUsableDisplayWithTheirShape) {
  struct Caso {
    int usableW, usableH;
    eng::WindowFrame frame;
    int w, h;
  } const casos[] = {
      {1280, 1400, {40, 0, 0, 0}, 540, 960},   // room enough: as asked
      {1366, 741, {37, 1, 1, 1}, 395, 703},    // a 1366x768 desktop less its panel and title bar
      {1920, 1050, {30, 2, 2, 2}, 572, 1018},  // exact height kept under 9:16 rounding
      {300, 2000, {0, 0, 0, 0}, 300, 533},     // too narrow: the width decides
      {0, 0, {40, 0, 0, 0}, 540, 960},         // unknown display: unchanged
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
    int w = 540, h = 960;
    if (c.usableW == 1920) w = 720, h = 1280;
    eng::FitWindowToDisplay(c.usableW, c.usableH, c.frame, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_LE(h + c.frame.top + c.frame.bottom, c.usableH > 0 ? c.usableH : 1 << 30);
    EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.003);
  }
}

}  // namespace
