// Start-up phases: each counts only its own time, a phase inside another is taken out of the
// outer one, and nothing counts once the first frame is shown or off the main thread. The
// timer reads a clock the test steps by hand.
#include <gtest/gtest.h>

#include <thread>

#include "engine/services/StartupTimer.h"

using namespace eng;

namespace {

double g_agora = 0.0;
double Relogio() { return g_agora; }

class StartupTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_agora = 1000.0;
    StartupTimer::SetClock(&Relogio);
    StartupTimer::Reset();
  }
  void TearDown() override {
    StartupTimer::Reset();
    StartupTimer::SetClock(nullptr);
  }
};

TEST_F(StartupTimerTest, NestedPhasesCountOnlyTheirOwnTime) {
  {
    StartupTimer::Phase outer(StartupTimer::kSceneBuild);
    g_agora += 15;
    {
      StartupTimer::Phase inner(StartupTimer::kAudio);
      g_agora += 15;
    }
    StartupTimer::Phase again(StartupTimer::kAudio);  // a phase opened twice adds up
    g_agora += 5;
  }
  EXPECT_DOUBLE_EQ(StartupTimer::Milliseconds(StartupTimer::kAudio), 20.0);
  EXPECT_DOUBLE_EQ(StartupTimer::Milliseconds(StartupTimer::kSceneBuild), 15.0)
      << "the audio inside the scene build is not the scene build's";
  EXPECT_EQ(StartupTimer::Milliseconds(StartupTimer::kShaders), 0.0);
  EXPECT_LT(StartupTimer::ToFirstFrame(), 0.0) << "no first frame yet";
}

TEST_F(StartupTimerTest, NothingCountsOffTheMainThreadOrAfterTheFirstFrame) {
  std::thread helper([] {
    StartupTimer::Phase p(StartupTimer::kAudio);
    g_agora += 10;
  });
  helper.join();
  EXPECT_EQ(StartupTimer::Milliseconds(StartupTimer::kAudio), 0.0);

  {
    StartupTimer::Phase window(StartupTimer::kWindow);
    g_agora += 40;
  }
  StartupTimer::FirstFrameShown();
  EXPECT_TRUE(StartupTimer::firstFrameShown());
  EXPECT_DOUBLE_EQ(StartupTimer::ToFirstFrame(), 1050.0) << "from the process's start, on the same clock";
  {
    StartupTimer::Phase late(StartupTimer::kTexturesAndFonts);
    g_agora += 5;
  }
  EXPECT_EQ(StartupTimer::Milliseconds(StartupTimer::kTexturesAndFonts), 0.0);
  const auto j = StartupTimer::ToJson();
  EXPECT_DOUBLE_EQ(j["to_first_frame"].get<double>(), 1050.0);
  EXPECT_DOUBLE_EQ(j["window_and_context"].get<double>(), 40.0);
  for (const char* k : {"window_and_context", "shaders", "textures_and_fonts", "audio", "scene_build", "first_frame",
                        "process_loading", "other"})
    EXPECT_TRUE(j.contains(k)) << k;
  // What no phase claimed: everything but the window and the loading before main.
  EXPECT_NEAR(j["other"].get<double>(), 1050.0 - 40.0 - j["process_loading"].get<double>(), 0.02);
}

}  // namespace
