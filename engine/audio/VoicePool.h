#pragma once
// The pooled voices behind every AudioSource and one-shot, over the current device. Once a
// frame it advances the silent clock, frees voices whose sound ended and follows the sources'
// settings and positions. Made on first use with the silent device, so sound calls never fail.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace eng {

class AudioSource;

class VoicePool final : public EngineSystem {
 public:
  // The pool, opening the silent device if none is open yet.
  static VoicePool& Get();
  // The pool when a device is open, else none (for calls that need not open one).
  static VoicePool* IfOpen();
  // The pool as it is, device or not (opening and closing).
  static VoicePool& Instance();

  // Replaces the device (nullptr closes it). False when `device` failed to open; the pool then
  // runs the silent device. `opened`: the caller already opened it successfully.
  bool Use(std::unique_ptr<AudioDevice> device, bool opened = false);
  AudioDevice* device() const { return device_.get(); }

  void Play(AudioSource& s, float offset);
  void PlayOneShot(AudioClip& clip, const Vector3& position, float volume, float spatialBlend);
  void Stop(AudioSource& s);
  void SetUserPaused(AudioSource& s, bool paused);
  bool IsPlaying(const AudioSource& s) const;
  float Time(const AudioSource& s) const;
  void SetTime(AudioSource& s, float seconds);
  // The source's settings changed: apply them to its voice now.
  void Refresh(AudioSource& s);
  void ListenerChanged();
  int activeVoices() const;

  int Order() const override { return 1000; }
  void EndFrame() override;

 private:
  struct Voice {
    AudioSource* owner = nullptr;  // none for a one-shot
    AudioClip* clip = nullptr;
    uint64_t started = 0;  // start order, to steal the oldest one-shot
    VoiceParams params{};
    bool inUse = false;
    bool oneShot = false;
    bool userPaused = false;
    bool ignoreListenerPause = false;
    bool devicePaused = false;
    bool waiting = false;  // its clip has not arrived yet (AudioClip::late): started when it does
  };
  int Acquire();
  void Release(int v);
  void ApplyPause(int v);
  VoiceParams ParamsOf(const AudioSource& s) const;
  bool Owns(const AudioSource& s) const;

  std::unique_ptr<AudioDevice> device_;
  std::array<Voice, AudioSystem::kMaxVoices> voices_{};
  uint64_t startCounter_ = 0;
  bool warnedFull_ = false;
};

}  // namespace eng
