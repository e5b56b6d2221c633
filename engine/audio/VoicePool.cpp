/*
 * Shares the device's voices among sources and one-shots through a table whose index is also the
 * device's voice number. Play and PlayOneShot acquire a slot, fill it and start the device;
 * Refresh, SetUserPaused and ListenerChanged push later changes; Release stops the voice and
 * clears the slot. A source and its voice point at each other, and Owns checks both links before a
 * source's voice is touched. EndFrame has to run every frame, because it frees finished voices and
 * starts those that waited for a late clip.
 */
#include "engine/audio/VoicePool.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

VoicePool& VoicePool::Instance() {
  // Never destroyed: sources torn down during process exit may still call in.
  static VoicePool* p = new VoicePool();
  return *p;
}

VoicePool& VoicePool::Get() {
  VoicePool& p = Instance();
  if (!p.device_) p.Use(std::make_unique<SilentDevice>());
  return p;
}

VoicePool* VoicePool::IfOpen() {
  VoicePool& p = Instance();
  return p.device_ ? &p : nullptr;
}

bool VoicePool::Use(std::unique_ptr<AudioDevice> device, bool opened) {
  // Voices are released while the old device is still there, since Release calls its Stop. Their
  // owners fall back to voice_ = -1 and do not resume on the new device.
  for (int v = 0; v < AudioSystem::kMaxVoices; ++v)
    if (voices_[static_cast<size_t>(v)].inUse) Release(v);
  if (device_) device_->Close();
  device_.reset();
  if (!device) {
    Engine::Get().RemoveSystem(this);
    return true;
  }
  bool ok = opened || device->Open();
  if (!ok) {
    device->Close();
    device = std::make_unique<SilentDevice>();
    device->Open();
  }
  device_ = std::move(device);
  Engine::Get().AddSystem(this);
  // The new device has not been told the volume or the listener's pose yet.
  ListenerChanged();
  return ok;
}

// Returns the first free slot, still unmarked, so the caller must fill it before acquiring again.
// With all slots busy and one-shots started as numbers 5 and 9, number 5 is released and its slot
// reused. Voices owned by sources are not taken; if there are no one-shots the result is -1 and
// the sound is dropped, with a warning the first time only.
int VoicePool::Acquire() {
  int cap = std::min(device_->capacity(), AudioSystem::kMaxVoices);
  int oldest = -1;
  for (int v = 0; v < cap; ++v) {
    const Voice& vo = voices_[static_cast<size_t>(v)];
    if (!vo.inUse) return v;
    if (vo.oneShot && (oldest < 0 || vo.started < voices_[static_cast<size_t>(oldest)].started)) oldest = v;
  }
  // All busy: the oldest one-shot makes way, it is the least missed.
  if (oldest >= 0) {
    Release(oldest);
    return oldest;
  }
  if (!warnedFull_) {
    warnedFull_ = true;
    Log::Warning("audio: all " + std::to_string(cap) + " voices are busy; a sound was dropped");
  }
  return -1;
}

void VoicePool::Release(int v) {
  Voice& vo = voices_[static_cast<size_t>(v)];
  if (!vo.inUse) return;
  device_->Stop(v);
  if (vo.owner && vo.owner->voice_ == v) vo.owner->voice_ = -1;
  // Clearing devicePaused matters here: the next sound in this slot starts unpaused, and
  // ApplyPause compares against that flag.
  vo = Voice{};
}

bool VoicePool::Owns(const AudioSource& s) const {
  return s.voice_ >= 0 && s.voice_ < AudioSystem::kMaxVoices && voices_[static_cast<size_t>(s.voice_)].inUse &&
         voices_[static_cast<size_t>(s.voice_)].owner == &s;
}

VoiceParams VoicePool::ParamsOf(const AudioSource& s) const {
  VoiceParams p;
  p.gain = s.mute() ? 0.0f : s.volume();
  p.pitch = s.pitch();
  p.loop = s.loop();
  p.spatial = s.spatialBlend() > 0.0f;
  if (p.spatial && s.gameObject()) p.position = s.transform()->position();
  return p;
}

// Merges both reasons to pause and calls the device only when the result changes. A source paused
// by its user during a listener pause sends nothing new, and stays held after the listener resumes
// because userPaused is still set.
void VoicePool::ApplyPause(int v) {
  Voice& vo = voices_[static_cast<size_t>(v)];
  if (vo.waiting) return;
  bool paused = vo.userPaused || (AudioListener::pause() && !vo.ignoreListenerPause);
  if (paused == vo.devicePaused) return;
  vo.devicePaused = paused;
  device_->SetPaused(v, paused);
}

void VoicePool::Play(AudioSource& s, float offset) {
  // Releasing first keeps a source to one voice and lets a restart reuse its own slot even when
  // the pool is full.
  if (Owns(s)) Release(s.voice_);
  if (!s.clip()) return;
  int v = Acquire();
  if (v < 0) return;
  Voice& vo = voices_[static_cast<size_t>(v)];
  vo.inUse = true;
  vo.owner = &s;
  vo.clip = s.clip();
  vo.started = ++startCounter_;
  vo.params = ParamsOf(s);
  vo.ignoreListenerPause = s.ignoreListenerPause();
  s.voice_ = v;
  vo.clip->Want();
  if (vo.clip->late()) {
    vo.waiting = true;
    return;
  }
  device_->Start(v, *vo.clip, vo.params, offset);
  // Must follow Start: OpenALDevice pauses only a source that is already playing. This is how a
  // sound started during a listener pause is held.
  ApplyPause(v);
}

void VoicePool::PlayOneShot(AudioClip& clip, const Vector3& position, float volume, float spatialBlend) {
  // A one-shot belongs to its moment: one whose clip has not arrived is not played late.
  clip.Want();
  if (clip.late()) return;
  int v = Acquire();
  if (v < 0) return;
  Voice& vo = voices_[static_cast<size_t>(v)];
  vo.inUse = true;
  vo.oneShot = true;
  vo.clip = &clip;
  vo.started = ++startCounter_;
  // Pitch and loop keep their defaults of 1 and false, so the sound runs out and EndFrame can free
  // the voice.
  vo.params.gain = std::clamp(volume, 0.0f, 1.0f);
  vo.params.spatial = spatialBlend > 0.0f;
  vo.params.position = position;
  device_->Start(v, clip, vo.params, 0.0f);
  ApplyPause(v);
}

void VoicePool::Stop(AudioSource& s) {
  if (Owns(s)) Release(s.voice_);
  s.voice_ = -1;
}

void VoicePool::SetUserPaused(AudioSource& s, bool paused) {
  if (!Owns(s)) return;
  voices_[static_cast<size_t>(s.voice_)].userPaused = paused;
  ApplyPause(s.voice_);
}

bool VoicePool::IsPlaying(const AudioSource& s) const {
  if (!Owns(s)) return false;
  const Voice& vo = voices_[static_cast<size_t>(s.voice_)];
  // Active is also true for a device-paused voice, so a listener pause still counts as playing. A
  // finished sound reports false even before EndFrame frees its voice.
  return !vo.userPaused && (vo.waiting || device_->Active(s.voice_));
}

float VoicePool::Time(const AudioSource& s) const {
  if (!Owns(s) || voices_[static_cast<size_t>(s.voice_)].waiting || !device_->Active(s.voice_)) return 0.0f;
  return device_->Offset(s.voice_);
}

void VoicePool::SetTime(AudioSource& s, float seconds) {
  if (Owns(s) && !voices_[static_cast<size_t>(s.voice_)].waiting) device_->SetOffset(s.voice_, seconds);
}

void VoicePool::Refresh(AudioSource& s) {
  if (!Owns(s)) return;
  Voice& vo = voices_[static_cast<size_t>(s.voice_)];
  vo.params = ParamsOf(s);
  vo.ignoreListenerPause = s.ignoreListenerPause();
  // Nothing is on the device yet; the stored params are handed to Start once the clip arrives.
  if (vo.waiting) return;
  device_->Apply(s.voice_, vo.params);
  ApplyPause(s.voice_);
}

void VoicePool::ListenerChanged() {
  if (!device_) return;
  device_->SetListener(AudioListener::volume(), AudioListener::position(), AudioListener::rotation());
  for (int v = 0; v < AudioSystem::kMaxVoices; ++v)
    if (voices_[static_cast<size_t>(v)].inUse) ApplyPause(v);
}

int VoicePool::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

void VoicePool::EndFrame() {
  if (!device_) return;
  // The silent clocks move before the scan, so a voice that runs out in this step is freed in the
  // same frame.
  device_->Advance(Time::unscaledDeltaTime);
  for (int v = 0; v < AudioSystem::kMaxVoices; ++v) {
    Voice& vo = voices_[static_cast<size_t>(v)];
    if (!vo.inUse) continue;
    if (vo.waiting) {
      if (vo.clip->late()) continue;
      // Cleared before ApplyPause, which ignores waiting voices and would otherwise leave a paused
      // source sounding.
      vo.waiting = false;  // arrived: it starts from its beginning
      device_->Start(v, *vo.clip, vo.params, 0.0f);
      ApplyPause(v);
      continue;
    }
    if (!device_->Active(v)) {
      Release(v);
      continue;
    }
    // Spatial sources follow their object.
    if (vo.owner && vo.params.spatial && vo.owner->gameObject()) {
      // Only the position is polled each frame; other settings reach the voice through Refresh.
      vo.params.position = vo.owner->transform()->position();
      device_->Apply(v, vo.params);
    }
  }
}

}  // namespace eng
