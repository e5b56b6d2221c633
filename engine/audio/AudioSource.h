#pragma once
// A component that plays one clip at a time: volume, pitch, looping, pause, mute. 2-D by
// default (the game hears its one-shots at the run camera); a spatial blend above 0 places it
// at its object's position. It stops when its object is deactivated or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  ~AudioSource() override;

  AudioClip* clip() const { return clip_; }
  // Changing the clip stops what is playing.
  void SetClip(AudioClip* c);
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to [0, 1]
  float pitch() const { return pitch_; }
  void SetPitch(float p);  // clamped to [0, 3]; 0 holds the sound still
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool mute() const { return mute_; }
  void SetMute(bool m);
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool i);
  // Off by default: scene builders set the clip after AddComponent, and a source plays only
  // when asked. When on, the source plays when first active and each time it is re-enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool p) { playOnAwake_ = p; }
  float spatialBlend() const { return spatialBlend_; }

  // Starts the clip from the beginning (or from a time set while stopped).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused by Pause(); a source held by the listener pause still counts.
  bool isPlaying() const;
  // Seconds into the clip; setting it while stopped sets where the next Play starts.
  float time() const;
  void SetTime(float seconds);

  // Plays `clip` once from a pooled voice that frees itself at the end. 2-D unless
  // `spatialBlend` > 0; it is held by the listener pause like any source.
  static void PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume = 1.0f, float spatialBlend = 0.0f);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class VoicePool;
  int voice_ = -1;
  bool warnedInactive_ = false;
  AudioClip* clip_ = nullptr;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float spatialBlend_ = 0.0f;
  float pendingTime_ = 0.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool ignoreListenerPause_ = false;
  bool playOnAwake_ = false;
};

}  // namespace eng
