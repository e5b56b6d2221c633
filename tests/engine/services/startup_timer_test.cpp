// Start-up phases: each counts only its own time, a phase inside another is taken out of the
// outer one, and nothing counts once the first frame is shown or off the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/StartupTimer.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

TEST(StartupTimer, NestedPhasesCountOnlyTheirOwnTime) {
  StartupTimer::Reset();
  const auto start = std::chrono::steady_clock::now();
  {
    StartupTimer::Phase outer(StartupTimer::kSceneBuild);
    std::this_thread::sleep_for(15ms);
    {
      StartupTimer::Phase inner(StartupTimer::kAudio);
      std::this_thread::sleep_for(15ms);
    }
    StartupTimer::Phase again(StartupTimer::kAudio);  // a phase opened twice adds up
    std::this_thread::sleep_for(5ms);
  }
  const double wall = MsSince(start);
  const double scene = StartupTimer::Milliseconds(StartupTimer::kSceneBuild);
  const double audio = StartupTimer::Milliseconds(StartupTimer::kAudio);
  EXPECT_GE(audio, 20.0);
  EXPECT_GE(scene, 15.0);
  EXPECT_LE(scene + audio, wall + 0.5) << "no time is counted twice";
  EXPECT_LT(scene, wall - 19.0) << "the audio inside the scene build is not the scene build's";
  EXPECT_EQ(StartupTimer::Milliseconds(StartupTimer::kShaders), 0.0);
  EXPECT_LT(StartupTimer::ToFirstFrame(), 0.0) << "no first frame yet";
}

TEST(StartupTimer, NothingCountsOffTheMainThreadOrAfterTheFirstFrame) {
  StartupTimer::Reset();
  std::thread helper([] {
    StartupTimer::Phase p(StartupTimer::kAudio);
    std::this_thread::sleep_for(10ms);
  });
  helper.join();
  EXPECT_EQ(StartupTimer::Milliseconds(StartupTimer::kAudio), 0.0);

  StartupTimer::FirstFrameShown();
  EXPECT_TRUE(StartupTimer::firstFrameShown());
  {
    StartupTimer::Phase late(StartupTimer::kTexturesAndFonts);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(StartupTimer::Milliseconds(StartupTimer::kTexturesAndFonts), 0.0);
  const auto j = StartupTimer::ToJson();
  EXPECT_GT(j["to_first_frame"].get<double>(), 0.0);
  for (const char* k : {"window_and_context", "shaders", "textures_and_fonts", "audio", "scene_build", "first_frame",
                        "process_loading", "other"})
    EXPECT_TRUE(j.contains(k)) << k;
  StartupTimer::Reset();
}

}  // namespace
