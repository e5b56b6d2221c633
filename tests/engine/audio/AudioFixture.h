#pragma once
// Shared set-up for the audio tests: a clean world, a known listener, tone clips and frames.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace audiotest {

// A sine tone; every call makes a new clip.
inline eng::AudioClip* Tone(float seconds, float hz = 440.0f, int rate = 22050, float amp = 0.5f) {
  std::vector<float> s(static_cast<size_t>(std::lround(seconds * static_cast<float>(rate))));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amp * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
  static int n = 0;
  return eng::AudioClip::FromSamples("tone" + std::to_string(++n), s, 1, rate);
}

class AudioWorld : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::AudioListener::SetVolume(1.0f);
    eng::AudioListener::SetPause(false);
    OpenDevice();
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::AudioListener::SetPause(false);
    eng::AudioListener::SetVolume(1.0f);
    eng::AudioSystem::Shutdown();
  }
  virtual void OpenDevice() { eng::AudioSystem::Init(/*openDevice=*/false); }

  eng::AudioSource* Source(eng::AudioClip* clip, const char* name = "src") {
    auto* s = eng::GameObject::Create(name)->AddComponent<eng::AudioSource>();
    s->SetClip(clip);
    return s;
  }
  // Whole frames of `dt` seconds through the engine, as the game runs them.
  void Frames(int n, double dt = 0.1) { EngineTest::Frames(n, dt); }
};

}  // namespace audiotest
