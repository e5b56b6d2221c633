#pragma once
// Shared set-up for the audio tests: a clean world, a known listener, tone clips and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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

class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().Reset();
    eng::Time::Reset();
    eng::Log::Clear();
    eng::AudioListener::SetVolume(1.0f);
    eng::AudioListener::SetPause(false);
    OpenDevice();
  }
  void TearDown() override {
    eng::Engine::Get().Reset();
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
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) {
      now_ += dt;
      eng::Engine::Get().Frame(dt, now_);
    }
  }
  double now_ = 0.0;
};

}  // namespace audiotest
