#pragma once
// The one ear of the game: master volume, the global pause and, for spatial sources, its pose.
#include "engine/core/Math.h"

namespace eng {

class AudioListener {
 public:
  // Master volume, clamped to [0, 1].
  static void SetVolume(float v);
  static float volume() { return volume_; }
  // Pausing holds every source that does not ignore the listener pause (one-shots included);
  // resuming lets them go on from where they were. Sources started while paused wait too.
  static void SetPause(bool p);
  static bool pause() { return pause_; }
  // Where spatial sources are heard from (world space).
  static const Vector3& position() { return position_; }
  static const Quaternion& rotation() { return rotation_; }

 private:
  static inline float volume_ = 1.0f;
  static inline bool pause_ = false;
  static inline Vector3 position_{};
  static inline Quaternion rotation_{};
};

}  // namespace eng
