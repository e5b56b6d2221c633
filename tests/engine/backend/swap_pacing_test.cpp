// Whether the window's buffer swaps wait for the display, told from when they return.
#include <gtest/gtest.h>

#include "engine/backend/SwapPacing.h"

namespace {

TEST(SwapPacing, SwapsThatComeFasterThanTheDisplayAreSeenNotToWait) {
  struct Caso {
    const char* nome;
    double intervalo;  // seconds between swaps
    bool naoEspera;
  };
  constexpr double kPeriodo = 1.0 / 60.0;
  for (const Caso& c : {Caso{"a software rasterizer at 300 fps", 1.0 / 300.0, true},
                        Caso{"vsync at 60 Hz", kPeriodo, false}, Caso{"a slow machine at 40 fps", 1.0 / 40.0, false},
                        Caso{"vsync with a little jitter", kPeriodo * 0.8, false}}) {
    SCOPED_TRACE(c.nome);
    eng::SwapPacing p;
    double t = 0.0;
    for (int i = 0; i < 30; ++i) p.Swapped(t += c.intervalo, kPeriodo);
    EXPECT_EQ(p.swapDoesNotWait(), c.naoEspera);
  }
}

TEST(SwapPacing, TheFirstUnevenFramesAndASingleEarlySwapDoNotDecide) {
  eng::SwapPacing p;
  double t = 0.0;
  for (int i = 0; i < 5; ++i) p.Swapped(t += 0.001, 1.0 / 60.0);  // start-up frames come in bursts
  for (int i = 0; i < 20; ++i) p.Swapped(t += 1.0 / 60.0, 1.0 / 60.0);
  p.Swapped(t += 0.002, 1.0 / 60.0);  // one frame right after a long one (triple buffering)
  for (int i = 0; i < 20; ++i) p.Swapped(t += 1.0 / 60.0, 1.0 / 60.0);
  EXPECT_FALSE(p.swapDoesNotWait());
}

}  // namespace
