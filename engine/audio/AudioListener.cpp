/*
 * Keeps the listener's state in static values and notifies the voice pool after each change.
 * Without an open pool the values are simply stored.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/VoicePool.h"

namespace eng {

void AudioListener::SetVolume(float v) {
  // NaN or infinity gives full volume; clamping alone would let NaN through.
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  if (VoicePool* p = VoicePool::IfOpen()) p->ListenerChanged();
}

void AudioListener::SetPause(bool p) {
  pause_ = p;
  if (VoicePool* pool = VoicePool::IfOpen()) pool->ListenerChanged();
}

void AudioListener::SetPose(const Vector3& position, const Quaternion& rotation) {
  position_ = position;
  rotation_ = rotation;
  if (VoicePool* p = VoicePool::IfOpen()) p->ListenerChanged();
}

}  // namespace eng
