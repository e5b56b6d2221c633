/*
 * Stores the master volume and pause and pushes each change to the pool if a device is open;
 * VoicePool::Use applies them otherwise.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/VoicePool.h"

namespace eng {

void AudioListener::SetVolume(float v) {
  volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
  if (VoicePool* p = VoicePool::IfOpen()) p->ListenerChanged();
}

void AudioListener::SetPause(bool p) {
  pause_ = p;
  if (VoicePool* pool = VoicePool::IfOpen()) pool->ListenerChanged();
}

}  // namespace eng
