/*
 * Derives a clip's playback position from the state's ever-growing time, leaving that time
 * unchanged.
 */
#include "engine/animation/AnimationState.h"

#include <cmath>

namespace eng {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {}

WrapMode AnimationState::effectiveWrap() const {
  // The state's own mode wins, then the clip's, then Once, so callers never receive Default.
  if (wrapMode != WrapMode::Default) return wrapMode;
  if (clip_ && clip_->wrapMode != WrapMode::Default) return clip_->wrapMode;
  return WrapMode::Once;
}

float AnimationState::normalizedTime() const {
  float len = length();
  // Uses unwrapped time: 5 seconds into a 2-second clip gives 2.5.
  return len > 0.0f ? time / len : 0.0f;
}

float AnimationState::LocalTime() const {
  float len = length();
  if (len <= 0.0f) return 0.0f;
  switch (effectiveWrap()) {
    case WrapMode::Loop:
      return Mathf::Repeat(time, len);
    case WrapMode::PingPong:
      return Mathf::PingPong(time, len);
    // Once and ClampForever both hold the end pose here.
    default:
      return Mathf::Clamp(time, 0.0f, len);
  }
}

}  // namespace eng
