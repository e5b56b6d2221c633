#pragma once
// One clip's playback on an Animation: time, speed, weight, wrap mode, enabled (playing).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace eng {

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

  const std::string& name() const { return name_; }
  AnimationClip* clip() const { return clip_.get(); }
  float length() const { return clip_ ? clip_->length() : 0.0f; }

  float speed = 1.0f;
  float weight = 0.0f;
  float time = 0.0f;  // seconds since the clip started, growing across loops
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own mode

  float normalizedTime() const;
  WrapMode effectiveWrap() const;
  // Where in the clip `time` falls, after wrapping.
  float LocalTime() const;

  // Fading towards a weight (CrossFade); reaching 0 stops the state.
  float targetWeight = 0.0f;
  float fadeRate = 0.0f;  // weight per second, 0 = not fading
  bool stopWhenFaded = false;

 private:
  friend class Animation;
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  // The player's lookup from this clip's tracks to its bound transforms.
  const AnimationClip* boundClip_ = nullptr;
  size_t boundTracks_ = 0;
  std::vector<int> binding_;
};

}  // namespace eng
