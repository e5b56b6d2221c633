/*
 * Builds keyframe clips and reads values back from them. Each key goes through Track(), which
 * finds or creates the track for its path, then Insert(), which keeps the list sorted, then
 * Grow(), which raises the clip's length. The static Sample() functions rely on that order for
 * their binary search and touch no clip state.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kSameTime = 1e-5f;

template <class K, class V>
void Insert(std::vector<K>& keys, float t, const V& v) {
  // The search starts one tolerance early, so a key stored slightly before t is found and
  // overwritten too. It keeps its old time; only the value changes.
  auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const K& k, float x) { return k.time < x - kSameTime; });
  if (it != keys.end() && std::fabs(it->time - t) <= kSameTime)
    it->value = v;
  else
    keys.insert(it, K{t, v});
}

// Index of the first key after t (1 ≤ i < size), for keys that straddle t.
template <class K>
size_t Upper(const std::vector<K>& keys, float t) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const K& k) { return x < k.time; });
  return static_cast<size_t>(it - keys.begin());
}
}  // namespace

AnimationClip::AnimationClip(std::string name, WrapMode wrap) : wrapMode(wrap), name_(std::move(name)) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, WrapMode wrap) {
  return std::make_shared<AnimationClip>(std::move(name), wrap);
}

AnimationTrack& AnimationClip::Track(std::string_view path) {
  for (AnimationTrack& t : tracks_)
    if (t.path == path) return t;
  // This may reallocate tracks_, so a returned reference holds only until the next new path is
  // added.
  tracks_.push_back(AnimationTrack{std::string(path), {}, {}, {}});
  return tracks_.back();
}

void AnimationClip::AddPositionKey(std::string_view path, float time, const Vector3& p) {
  // Negative times are pulled up to 0, so they share one key there, the last one added winning.
  time = std::max(0.0f, time);
  Insert(Track(path).position, time, p);
  Grow(time);
}

void AnimationClip::AddRotationKey(std::string_view path, float time, const Quaternion& q) {
  time = std::max(0.0f, time);
  Insert(Track(path).rotation, time, q.Normalized());
  Grow(time);
}

void AnimationClip::AddScaleKey(std::string_view path, float time, const Vector3& s) {
  time = std::max(0.0f, time);
  Insert(Track(path).scale, time, s);
  Grow(time);
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
  for (const AnimationEvent& x : events_)
    if (std::fabs(x.time - e.time) <= kSameTime && x.functionName == e.functionName) return;
  // Inserting after equal times keeps events of the same moment in the order they were added.
  // Length stays as the keys set it.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, e);
}

namespace {
// The value of a keyframe track at `t`: held before the first key and after the last one,
// interpolated with `mix` between the two keys around `t`.
template <class Key, class Mix>
auto SampleKeys(const std::vector<Key>& keys, float t, decltype(Key::value) none, Mix mix) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The returns above leave t strictly between the first and last key, so both i - 1 and i are
  // valid. With keys at 1 and 3, t = 1.5 gives i = 1 and a fraction of 0.25.
  size_t i = Upper(keys, t);
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  float span = b.time - a.time;
  return mix(a.value, b.value, span > 0.0f ? (t - a.time) / span : 1.0f);
}
}  // namespace

Vector3 AnimationClip::Sample(const std::vector<Vector3Key>& keys, float t) {
  return SampleKeys(keys, t, Vector3{},
                    [](const Vector3& a, const Vector3& b, float f) { return Vector3::LerpUnclamped(a, b, f); });
}

Quaternion AnimationClip::Sample(const std::vector<RotationKey>& keys, float t) {
  return SampleKeys(keys, t, Quaternion::identity(),
                    [](const Quaternion& a, const Quaternion& b, float f) { return Quaternion::Slerp(a, b, f); });
}

}  // namespace eng
