#pragma once
// What the voice pool needs from a sound device: start, adjust, pause and stop numbered
// voices, read their play position, and place the listener. Voices are indices below capacity().
#include <cstddef>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class AudioClip;

struct VoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;
  Vector3 position{};
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // False when the device cannot be used; the caller then falls back to the silent device.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual std::string name() const = 0;
  virtual int capacity() const = 0;
  virtual bool silent() const { return false; }
  virtual bool loopback() const { return false; }

  virtual void Start(int voice, AudioClip& clip, const VoiceParams& p, float offset) = 0;
  virtual void Apply(int voice, const VoiceParams& p) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void Stop(int voice) = 0;
  // Playing or paused; false once a non-looping clip has run out.
  virtual bool Active(int voice) = 0;
  virtual float Offset(int voice) = 0;
  virtual void SetOffset(int voice, float seconds) = 0;
  virtual void SetListener(float gain, const Vector3& position, const Quaternion& rotation) = 0;

  // Once per frame with the unscaled frame time (the silent device's clock).
  virtual void Advance(float /*dt*/) {}
  virtual size_t Render(float* /*stereo*/, size_t /*frames*/) { return 0; }
};

}  // namespace eng
