/*
 * Keeps a source's settings and calls the voice pool for a change only while the source holds a
 * voice (voice_ >= 0), so adjusting an idle source does not open a device. Play hands the source
 * to the pool, which sets voice_ and puts it back to -1 when it releases the voice. Settings
 * changed in between are read at the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoicePool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// The voice holds a raw pointer to this source that EndFrame follows, so it must be released here.
// IfOpen keeps teardown from opening a silent device.
AudioSource::~AudioSource() {
  if (voice_ >= 0)
    if (VoicePool* p = VoicePool::IfOpen()) p->Stop(*this);
}

void AudioSource::SetClip(AudioClip* c) {
  if (c == clip_) return;
  // Stop also clears pendingTime_, so a start time must be set after the clip, not before it.
  Stop();
  clip_ = c;
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(Finite(v, 1.0f), 0.0f, 1.0f);
  if (voice_ >= 0) VoicePool::Get().Refresh(*this);
}

void AudioSource::SetPitch(float p) {
  pitch_ = std::clamp(Finite(p, 1.0f), 0.0f, 3.0f);
  if (voice_ >= 0) VoicePool::Get().Refresh(*this);
}

void AudioSource::SetLoop(bool l) {
  loop_ = l;
  if (voice_ >= 0) VoicePool::Get().Refresh(*this);
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (voice_ >= 0) VoicePool::Get().Refresh(*this);
}

void AudioSource::SetIgnoreListenerPause(bool i) {
  ignoreListenerPause_ = i;
  if (voice_ >= 0) VoicePool::Get().Refresh(*this);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_) {
      warnedInactive_ = true;
      Log::Warning("audio: cannot play the disabled audio source on \"" + name() + "\"");
    }
    return;
  }
  // The pending time serves one Play: after SetTime(2) on a stopped source, the first Play starts
  // at 2 s and the next at 0.
  float start = pendingTime_;
  pendingTime_ = 0.0f;
  VoicePool& pool = VoicePool::Get();
  if (!clip_) {
    pool.Stop(*this);
    return;
  }
  clip_->CountStart();
  pool.Play(*this, start);
}

void AudioSource::Stop() {
  pendingTime_ = 0.0f;
  if (voice_ >= 0) VoicePool::Get().Stop(*this);
}

void AudioSource::Pause() {
  if (voice_ >= 0) VoicePool::Get().SetUserPaused(*this, true);
}

void AudioSource::UnPause() {
  if (voice_ >= 0) VoicePool::Get().SetUserPaused(*this, false);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && VoicePool::Get().IsPlaying(*this); }

float AudioSource::time() const { return voice_ >= 0 ? VoicePool::Get().Time(*this) : pendingTime_; }

void AudioSource::SetTime(float seconds) {
  // NaN and infinity become 0, as do negative times; the clip's length is not checked here.
  seconds = std::max(0.0f, Finite(seconds, 0.0f));
  if (voice_ >= 0)
    VoicePool::Get().SetTime(*this, seconds);
  else
    pendingTime_ = seconds;
}

void AudioSource::PlayClipAtPoint(AudioClip* clip, const Vector3& position, float volume, float spatialBlend) {
  if (!clip) return;
  clip->CountStart();
  VoicePool::Get().PlayOneShot(*clip, position, Finite(volume, 1.0f), Finite(spatialBlend, 0.0f));
}

void AudioSource::Start() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnEnable() {
  // The first enabling happens inside AddComponent, before the builder sets the clip: Start
  // covers that one.
  if (started() && playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
