#pragma once
// The device used without a sound card or headless: nothing is heard, but every voice keeps a
// software clock that advances by frame time x pitch, so lengths, loops and isPlaying behave as
// with real playback.
#include <array>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

class SilentDevice final : public AudioDevice {
 public:
  bool Open() override { return true; }
  void Close() override;
  std::string name() const override { return "silent"; }
  int capacity() const override { return AudioSystem::kMaxVoices; }
  bool silent() const override { return true; }

  void Start(int voice, AudioClip& clip, const VoiceParams& p, float offset) override;
  void Apply(int voice, const VoiceParams& p) override;
  void SetPaused(int voice, bool paused) override;
  void Stop(int voice) override;
  bool Active(int voice) override;
  float Offset(int voice) override;
  void SetOffset(int voice, float seconds) override;
  void SetListener(float, const Vector3&, const Quaternion&) override {}
  void Advance(float dt) override;

 private:
  struct Clock {
    float length = 0.0f;
    float time = 0.0f;
    float pitch = 1.0f;
    long startFrame = 0;
    bool loop = false;
    bool active = false;
    bool paused = false;
  };
  std::array<Clock, AudioSystem::kMaxVoices> clocks_{};
};

}  // namespace eng
