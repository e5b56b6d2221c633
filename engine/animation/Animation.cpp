/*
 * Plays, blends and fades named clips on the joints below an object. Play, CrossFade and Blend
 * only set time, weight and fade rate on the states; Advance, run from LateUpdate, moves them on,
 * writes the pose, stops finished clips and then sends the clips' events. ApplyPose mixes the
 * enabled states in shared per-joint bindings, which Bind looks up by path when a state is first
 * used or its clip changes. The order inside Advance matters: a clip must write its last pose
 * before it is stopped, and event handlers may change the states.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// At most this many passes through a looping clip fire events in one frame, so a huge frame
// time on a very short clip cannot flood the object with calls.
constexpr int kMaxLoopsPerFrame = 4;
}  // namespace

Animation::Animation() {
  firing_.reserve(8);
  bindings_.reserve(16);
}
Animation::~Animation() = default;

// The first clip added becomes the default unless one is set. Adding under a name already in use
// replaces that state, so pointers obtained from GetState for it become invalid.
void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string_view name) {
  if (!clip) {
    Log::Warning("Animation.AddClip: no clip given");
    return;
  }
  std::string n = name.empty() ? clip->name() : std::string(name);
  auto st = std::make_unique<AnimationState>(n, std::move(clip));
  st->wrapMode = wrapMode;
  for (auto& s : states_)
    if (s->name() == n) {
      s = std::move(st);
      return;
    }
  if (defaultClip.empty()) defaultClip = n;
  states_.push_back(std::move(st));
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& s : states_)
    if (s->name() == name) return s.get();
  return nullptr;
}

AnimationClip* Animation::GetClip(std::string_view name) const {
  for (auto& s : states_)
    if (s->name() == name) return s->clip();
  return nullptr;
}

// An unknown name yields a blank scratch state, so callers can set speed or weight without a check
// and the values go nowhere. It is reset on every miss, so the reference is not worth keeping.
AnimationState& Animation::operator[](std::string_view name) {
  if (AnimationState* s = GetState(name)) return *s;
  Log::Warning("the animation of \"" + gameObject()->name() + "\" has no clip \"" + std::string(name) + "\"");
  scratch_ = AnimationState("", nullptr);
  return scratch_;
}

bool Animation::Play() {
  if (!defaultClip.empty()) return Play(defaultClip);
  return !states_.empty() && Play(states_.front()->name());
}

// Cuts to one clip at once, with the others disabled at weight zero. A clip that is already
// enabled keeps its time, so calling this every frame does not restart it.
bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) {
    Log::Warning("the animation of \"" + gameObject()->name() + "\" has no clip \"" + std::string(name) + "\" to play");
    return false;
  }
  for (auto& s : states_) {
    if (s.get() == target) continue;
    s->enabled = false;
    s->weight = s->targetWeight = s->fadeRate = 0.0f;
  }
  if (!target->enabled) target->time = 0.0f;
  target->enabled = true;
  target->weight = target->targetWeight = 1.0f;
  target->fadeRate = 0.0f;
  target->stopWhenFaded = false;
  return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength) {
  AnimationState* target = GetState(name);
  if (!target) {
    Log::Warning("the animation of \"" + gameObject()->name() + "\" has no clip \"" + std::string(name) +
                 "\" to fade to");
    return;
  }
  if (fadeLength <= 0.0f) {
    Play(name);
    return;
  }
  for (auto& s : states_) {
    if (s.get() == target || !s->enabled) continue;
    // Every fade ends together, fadeLength from now, whatever weight it starts from.
    s->targetWeight = 0.0f;
    // A clip at weight 0.6 with a fadeLength of 0.3 gets a rate of 2 per second. Advance reads a
    // rate of 0 as no fade, hence the small minimum.
    s->fadeRate = std::max(s->weight, 1e-3f) / fadeLength;
    s->stopWhenFaded = true;
  }
  Blend(name, 1.0f, fadeLength);
}

// Moves one clip's weight and leaves the others alone. A disabled clip starts from time and weight
// zero; unknown names are ignored.
void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
  AnimationState* s = GetState(name);
  if (!s) return;
  if (!s->enabled) {
    s->enabled = true;
    s->time = 0.0f;
    s->weight = 0.0f;
  }
  // A clip caught while fading out must lose this mark, or it would be stopped on reaching weight
  // zero.
  s->stopWhenFaded = false;
  s->targetWeight = Mathf::Clamp01(targetWeight);
  if (fadeLength <= 0.0f) {
    s->weight = s->targetWeight;
    s->fadeRate = 0.0f;
  } else {
    s->fadeRate = std::max(std::fabs(s->targetWeight - s->weight), 1e-3f) / fadeLength;
  }
}

void Animation::Stop() {
  for (auto& s : states_) {
    s->enabled = false;
    s->time = 0.0f;
    s->weight = s->targetWeight = s->fadeRate = 0.0f;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0.0f;
    s->weight = s->targetWeight = s->fadeRate = 0.0f;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  for (auto& s : states_)
    if (s->name() == name) return s->enabled;
  return false;
}

bool Animation::isPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

void Animation::Start() {
  // A clip started before this point is kept; the default one plays only if nothing else does.
  if (playAutomatically && !isPlaying() && !states_.empty()) Play();
}

void Animation::LateUpdate() { Advance(Time::deltaTime); }

// Returns the index of the joint's binding, adding one if needed. An empty path is the object
// itself, a path with a slash is followed as given, and a plain name is tried first as a direct
// child, then at any depth.
int Animation::BindingFor(const std::string& path) {
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].path == path) return static_cast<int>(i);
  Transform* root = transform();
  Transform* t = nullptr;
  if (path.empty())
    t = root;
  else if (path.find('/') != std::string::npos)
    t = root->Find(path);
  else if (!(t = root->Find(path)))
    t = root->FindDeep(path);
  if (!t) Log::Warning("animation of \"" + gameObject()->name() + "\": no child \"" + path + "\" to move");
  // Two paths to one joint ("Quadril/Perna" and "Perna") must blend together, not overwrite.
  if (t)
    for (size_t i = 0; i < bindings_.size(); ++i)
      if (bindings_[i].target.get() == t) return static_cast<int>(i);
  Binding b;
  b.path = path;
  b.target.Reset(t);
  // A joint that was not found gets a binding too, with no target: indices stay usable, ApplyPose
  // skips it, and the warning is not repeated for that path.
  bindings_.push_back(std::move(b));
  return static_cast<int>(bindings_.size() - 1);
}

void Animation::Bind(AnimationState& s) {
  const AnimationClip* c = s.clip();
  // Tracks are looked up again only when the clip or its number of tracks changes; a path edited
  // in place with the same count goes unnoticed.
  if (c && s.boundClip_ == c && s.boundTracks_ == c->tracks().size()) return;
  s.binding_.clear();
  if (c)
    for (const AnimationTrack& t : c->tracks()) s.binding_.push_back(BindingFor(t.path));
  s.boundClip_ = c;
  s.boundTracks_ = c ? c->tracks().size() : 0;
}

// Gathers the events in the half-open span from <= t < to, so one lying on the border between two
// frames fires once. In a 0.6 s loop, an event at 0.025 fires in a step from 0.59 to 0.63, as its
// second pass puts it at 0.625.
void Animation::CollectEvents(const AnimationState& s, float from, float to) {
  const AnimationClip* c = s.clip();
  if (!c || c->events().empty() || to <= from) return;
  float len = c->length();
  WrapMode w = s.effectiveWrap();
  auto fire = [&](const AnimationEvent& e) {
    // Old strings are overwritten to reuse their memory, so firingCount_, not the vector's size,
    // says how many names are valid. Names are copied because a handler may replace the clip they
    // came from.
    if (firingCount_ < firing_.size())
      firing_[firingCount_].assign(e.functionName);
    else
      firing_.push_back(e.functionName);
    ++firingCount_;
  };
  if (w == WrapMode::Loop || w == WrapMode::PingPong) {
    if (len < 1e-4f) return;
    long k0 = static_cast<long>(std::floor(from / len)), k1 = static_cast<long>(std::floor(to / len));
    // Keeps the latest passes: with k0 = 0 and k1 = 9, only passes 6 to 9 fire.
    if (k1 - k0 >= kMaxLoopsPerFrame) k0 = k1 - kMaxLoopsPerFrame + 1;
    for (long k = k0; k <= k1; ++k)
      for (const AnimationEvent& e : c->events()) {
        float t = static_cast<float>(k) * len + e.time;
        if (t >= from && t < to) fire(e);
      }
    return;
  }
  // Once and clamp: a single pass; an event at the very end fires as the clip reaches it.
  for (const AnimationEvent& e : c->events())
    if (e.time >= from && (e.time < to || (e.time >= len && to >= len && from < len))) fire(e);
}

void Animation::Advance(float dt) {
  firingCount_ = 0;
  bool anyOnceEnded = false;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    float from = s.time;
    s.time += dt * s.speed;
    // Events fire only while time runs forward; a clip played backwards sends none.
    if (s.speed > 0.0f) CollectEvents(s, from, s.time);
    if (s.fadeRate > 0.0f) {
      s.weight = Mathf::MoveTowards(s.weight, s.targetWeight, s.fadeRate * dt);
      if (s.weight == s.targetWeight) s.fadeRate = 0.0f;
    }
    if (s.effectiveWrap() == WrapMode::Once && s.time >= s.length()) anyOnceEnded = true;
  }
  ApplyPose();
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    // A faded-out clip stops; a clip played once stops at its end, leaving its last pose.
    if ((s.stopWhenFaded && s.weight <= 0.0f && s.fadeRate == 0.0f) ||
        (anyOnceEnded && s.effectiveWrap() == WrapMode::Once && s.time >= s.length())) {
      s.enabled = false;
      s.time = 0.0f;
      s.weight = s.targetWeight = 0.0f;
      s.stopWhenFaded = false;
    }
  }
  // Events go out after the pose is set; a handler may play another clip or destroy us.
  for (size_t i = 0; i < firingCount_; ++i) {
    if (destroying() || !gameObject() || gameObject()->destroying()) break;
    gameObject()->SendMessage(firing_[i]);
  }
}

// Writes the pose for the current times and weights without moving time or sending events.
void Animation::Sample() { ApplyPose(); }

void Animation::ApplyPose() {
  // Clearing the weights is enough, since the first clip to reach a channel overwrites the old
  // value instead of adding to it.
  for (Binding& b : bindings_) b.wPosition = b.wRotation = b.wScale = 0.0f;
  bool any = false;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled || s.weight <= 0.0f || !s.clip()) continue;
    Bind(s);
    float t = s.LocalTime();
    float w = s.weight;
    const auto& tracks = s.clip()->tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
      Binding& b = bindings_[static_cast<size_t>(s.binding_[i])];
      const AnimationTrack& tr = tracks[i];
      if (!tr.position.empty()) {
        Vector3 p = AnimationClip::Sample(tr.position, t);
        // Sums are divided by the total weight at the end, so weights need not add up to 1: values
        // 1 and 3 at weights 0.25 and 0.75 give 2.5, and a lone clip at 0.3 still sets its full
        // pose.
        b.position = b.wPosition > 0.0f ? b.position + p * w : p * w;
        b.wPosition += w;
      }
      if (!tr.rotation.empty()) {
        Quaternion q = AnimationClip::Sample(tr.rotation, t);
        // Rotations cannot be summed, so this keeps a running average: weights 0.5, 0.25 and 0.25
        // give steps of 1, 1/3 and 1/4.
        b.rotation = b.wRotation > 0.0f ? Quaternion::Slerp(b.rotation, q, w / (b.wRotation + w)) : q;
        b.wRotation += w;
      }
      if (!tr.scale.empty()) {
        Vector3 sc = AnimationClip::Sample(tr.scale, t);
        b.scale = b.wScale > 0.0f ? b.scale + sc * w : sc * w;
        b.wScale += w;
      }
      any = true;
    }
  }
  if (!any) return;
  for (Binding& b : bindings_) {
    if (b.wPosition <= 0.0f && b.wRotation <= 0.0f && b.wScale <= 0.0f) continue;
    Transform* t = b.target.get();
    if (!t) continue;
    // A channel without keys keeps the joint's present value, so a limb with only rotation keys
    // stays at its offset from the parent.
    Vector3 p = b.wPosition > 0.0f ? b.position / b.wPosition : t->localPosition();
    Quaternion q = b.wRotation > 0.0f ? b.rotation : t->localRotation();
    Vector3 s = b.wScale > 0.0f ? b.scale / b.wScale : t->localScale();
    t->SetLocalPose(p, q, s);
  }
}

}  // namespace eng
