// The scene's resolution scale: steps down under slow frames, back up after a long stretch on
// time, ignores a lone hitch, and does not pump between two sizes.
#include <gtest/gtest.h>

#include "engine/render/ResolutionScale.h"

namespace {

using eng::ResolutionScale;

class Scale : public ::testing::Test {
 protected:
  void SetUp() override {
    ResolutionScale::dynamic = true;
    ResolutionScale::targetFps = 60.0f;
    ResolutionScale::Reset();
  }
  void TearDown() override {
    ResolutionScale::dynamic = false;
    ResolutionScale::minimum = ResolutionScale::kMin;
    ResolutionScale::Reset();
  }
  static void Frames(int n, double ms) {
    for (int i = 0; i < n; ++i) ResolutionScale::AddFrame(ms / 1000.0);
  }
};

TEST_F(Scale, StepsDownUnderSlowFramesToTheFloorAndBackUpWhenFramesAreOnTime) {
  EXPECT_FLOAT_EQ(ResolutionScale::current(), 1.0f);
  Frames(20, 33.0);  // a 30 fps stretch: one step
  EXPECT_NEAR(ResolutionScale::current(), 0.9f, 1e-5);
  Frames(400, 40.0);
  EXPECT_NEAR(ResolutionScale::current(), ResolutionScale::kMin, 1e-5) << "never below the floor";
  Frames(60, 16.6);  // one second on time: too soon to rise
  EXPECT_NEAR(ResolutionScale::current(), 0.5f, 1e-5);
  Frames(20 * 60, 16.6);  // twenty seconds on time: back to every pixel, a step at a time
  EXPECT_FLOAT_EQ(ResolutionScale::current(), 1.0f);
  EXPECT_EQ(ResolutionScale::rises(), 5);
}

TEST_F(Scale, ALoneHitchOrARareLateFrameMovesNothing) {
  Frames(100, 16.6);
  Frames(1, 250.0);  // a stage loading
  Frames(100, 16.6);
  for (int i = 0; i < 12; ++i) {  // one frame in twenty misses the display's refresh: 57 fps
    Frames(1, 33.3);
    Frames(19, 16.6);
  }
  EXPECT_FLOAT_EQ(ResolutionScale::current(), 1.0f);
  EXPECT_EQ(ResolutionScale::drops(), 0);
}

TEST_F(Scale, AFrameRateUnderTheTargetStepsDownThoughFewFramesAreSlow) {
  // One frame in eight misses a 60 Hz refresh (52 fps): never 12 slow frames in 20, and
  // still a judder; the same with one late frame in two at 43 fps.
  for (int i = 0; i < 10; ++i) {
    Frames(1, 33.3);
    Frames(7, 16.6);
  }
  EXPECT_NEAR(ResolutionScale::current(), 0.9f, 1e-5);
  ResolutionScale::Reset();
  for (int i = 0; i < 40; ++i) {
    Frames(1, 30.0);
    Frames(1, 16.6);
  }
  EXPECT_NEAR(ResolutionScale::current(), 0.9f, 1e-5);
}

TEST_F(Scale, APlatformMayAllowALowerFloor) {
  ResolutionScale::minimum = 0.3f;
  Frames(2000, 40.0);
  EXPECT_NEAR(ResolutionScale::current(), 0.3f, 1e-5);
  EXPECT_EQ(ResolutionScale::drops(), 7);
}

TEST_F(Scale, ARiseUndoneAtOnceWaitsLongerBeforeTheNextTry) {
  // A phone that holds 60 at 0.8 and not at 0.9: each failed rise doubles the wait, so over a
  // minute the picture changes size a handful of times, not every few seconds.
  Frames(40, 33.0);
  ASSERT_NEAR(ResolutionScale::current(), 0.8f, 1e-5);
  double t = 0.0;
  int changes = 0;
  float last = ResolutionScale::current();
  while (t < 60.0) {
    const double ms = ResolutionScale::current() > 0.85f ? 30.0 : 16.6;
    ResolutionScale::AddFrame(ms / 1000.0);
    t += ms / 1000.0;
    if (ResolutionScale::current() != last) ++changes;
    last = ResolutionScale::current();
  }
  EXPECT_LE(changes, 8) << "the scale pumps between two sizes";
  EXPECT_GE(changes, 2) << "it never tried a larger size again";
}

TEST_F(Scale, OffItStaysAtEveryPixelOrAtTheFixedScale) {
  ResolutionScale::dynamic = false;
  Frames(200, 60.0);
  EXPECT_FLOAT_EQ(ResolutionScale::current(), 1.0f);
  ResolutionScale::SetFixed(0.6f);
  EXPECT_FLOAT_EQ(ResolutionScale::current(), 0.6f);
  ResolutionScale::SetFixed(0.0f);
  EXPECT_FLOAT_EQ(ResolutionScale::current(), 1.0f);
}

}  // namespace
