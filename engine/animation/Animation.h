#pragma once
// The animation player on a model's root: named clips, Play, CrossFade (pose blending over
// time), per-clip speed and wrap, and timed events that send a named operation to the
// object's components once per pass through the clip. Sampling runs in LateUpdate, in a
// window or headless, since gameplay reads the poses the clips set.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Transform;

class Animation : public Behaviour {
 public:
  Animation();
  ~Animation() override;

  // The clip Play() starts, and whether it starts on its own when the object becomes active.
  std::string defaultClip;
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for clips added after this is set

  // Adds (or replaces) a clip under a name; the clip's own name when empty.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name = {});
  AnimationClip* GetClip(std::string_view name) const;

  // Plays the default clip / a named one, stopping all others at once. A clip already
  // playing keeps its time. False when no clip has that name.
  bool Play();
  bool Play(std::string_view name);
  // Fades the named clip in and every other one out over `fadeLength` seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  // Fades a clip towards a weight without touching the others.
  void Blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // The state of a clip. A missing name logs and hands back a scratch state, so
  // `anim["x"].speed = 2` on a model without "x" changes nothing.
  AnimationState& operator[](std::string_view name);
  AnimationState* GetState(std::string_view name);
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  void Start() override;
  void LateUpdate() override;
  // Advances every playing clip by dt seconds, applies the blended pose, then fires events.
  void Advance(float dt);
  // Applies the current pose without advancing time.
  void Sample();

 private:
  struct Binding {
    std::string path;
    Ref<Transform> target;
    Vector3 position, scale;
    Quaternion rotation;
    float wPosition = 0, wRotation = 0, wScale = 0;
  };
  int BindingFor(const std::string& path);
  void Bind(AnimationState& s);
  void ApplyPose();
  void CollectEvents(const AnimationState& s, float from, float to);
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Binding> bindings_;
  std::vector<std::string> firing_;
  size_t firingCount_ = 0;
  AnimationState scratch_{"", nullptr};
};

}  // namespace eng
