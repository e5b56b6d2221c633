/*
 * Imitates playback with one clock per voice and no sound output. Start resets a clock and gives
 * it the clip's length, Advance moves it on, and Active and Offset read it back. A sound that
 * passes its end wraps around or goes inactive, depending on its loop flag.
 */
#include "engine/audio/SilentDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace eng {

void SilentDevice::Close() { clocks_.fill(Clock{}); }

void SilentDevice::Start(int voice, AudioClip& clip, const VoiceParams& p, float offset) {
  Clock& c = clocks_[static_cast<size_t>(voice)];
  c = Clock{};
  c.length = clip.length();
  c.active = c.length > 0.0f;
  // A sound started during a frame has not played any of that frame's time yet.
  c.startFrame = Time::frameCount;
  Apply(voice, p);
  // Comes last because SetOffset reads the length, active and loop values set above. An offset at
  // or past the end finishes a non-looping sound at once.
  SetOffset(voice, offset);
}

void SilentDevice::Apply(int voice, const VoiceParams& p) {
  Clock& c = clocks_[static_cast<size_t>(voice)];
  c.pitch = std::max(0.0f, p.pitch);
  c.loop = p.loop;
}

void SilentDevice::SetPaused(int voice, bool paused) { clocks_[static_cast<size_t>(voice)].paused = paused; }

void SilentDevice::Stop(int voice) {
  Clock& c = clocks_[static_cast<size_t>(voice)];
  c.active = false;
  c.time = 0.0f;
}

bool SilentDevice::Active(int voice) { return clocks_[static_cast<size_t>(voice)].active; }

float SilentDevice::Offset(int voice) { return clocks_[static_cast<size_t>(voice)].time; }

void SilentDevice::SetOffset(int voice, float seconds) {
  Clock& c = clocks_[static_cast<size_t>(voice)];
  if (!c.active) return;
  c.time = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, c.length) : 0.0f;
  if (c.time >= c.length) {
    if (c.loop)
      c.time = 0.0f;
    else
      c.active = false;
  }
}

void SilentDevice::Advance(float dt) {
  for (Clock& c : clocks_) {
    if (!c.active || c.paused || c.startFrame == Time::frameCount) continue;
    c.time += dt * c.pitch;
    if (c.time < c.length) continue;
    if (c.loop) {
      // Keeps the overshoot so loops do not drift: 2.2 seconds in a 2 second clip continues at
      // 0.2.
      c.time = std::fmod(c.time, c.length);
    } else {
      c.active = false;
      c.time = 0.0f;
    }
  }
}

}  // namespace eng
