#pragma once
// Keyframe tracks on named child transforms (a path below the animated root, "" for the root
// itself): local position, rotation (slerped) and scale, linearly interpolated, plus timed
// events that call a named operation on the animated object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

struct Vector3Key {
  float time;
  Vector3 value;
};
struct RotationKey {
  float time;
  Quaternion value;
};

struct AnimationTrack {
  std::string path;  // "Quadril/Tronco/Cabeca" or a bare child name found anywhere below
  std::vector<Vector3Key> position;
  std::vector<RotationKey> rotation;
  std::vector<Vector3Key> scale;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}, WrapMode wrap = WrapMode::Loop);
  static std::shared_ptr<AnimationClip> Create(std::string name, WrapMode wrap = WrapMode::Loop);

  const std::string& name() const { return name_; }
  WrapMode wrapMode = WrapMode::Loop;
  // The last key's time unless set longer.
  float length() const { return length_; }

  // Keys are kept sorted by time; a key at an existing time replaces it.
  void AddPositionKey(std::string_view path, float time, const Vector3& p);
  void AddRotationKey(std::string_view path, float time, const Quaternion& q);
  void AddEulerKey(std::string_view path, float time, const Vector3& eulerDegrees) {
    AddRotationKey(path, time, Quaternion::Euler(eulerDegrees));
  }
  void AddScaleKey(std::string_view path, float time, const Vector3& s);

  // Adds a timed event; an identical one (same time and name) is not added twice, so a
  // component that adds its events on every creation does not make them fire twice.
  void AddEvent(const AnimationEvent& e);
  void AddEvent(float time, std::string_view functionName) {
    AddEvent(AnimationEvent{time, std::string(functionName)});
  }
  const std::vector<AnimationEvent>& events() const { return events_; }

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  static Vector3 Sample(const std::vector<Vector3Key>& keys, float t);
  static Quaternion Sample(const std::vector<RotationKey>& keys, float t);

 private:
  AnimationTrack& Track(std::string_view path);
  void Grow(float t) { length_ = std::max(length_, t); }
  std::string name_;
  float length_ = 0.0f;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;  // sorted by time
};

}  // namespace eng
