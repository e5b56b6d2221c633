/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen pixels.
 * OnEnable and OnDisable maintain one shared list of raw pointers, which main() and allCameras()
 * filter again before handing cameras out. The conversions all rest on the transform's position
 * and rotation and on pixelRect(), which follows the current screen size, so results are computed
 * afresh on each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Application.h"

namespace eng {

namespace {
std::vector<Camera*>& Cams() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

void Camera::OnEnable() {
  RenderSystem::Ensure();
  // The search keeps a camera from being listed twice if it is enabled again while still
  // registered.
  if (std::find(Cams().begin(), Cams().end(), this) == Cams().end()) Cams().push_back(this);
}
void Camera::OnDisable() { std::erase(Cams(), this); }

// This is the live list, unfiltered: enabling or disabling a camera while looping over it
// invalidates the loop, whereas allCameras() returns a copy.
const std::vector<Camera*>& Camera::registered() { return Cams(); }

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : Cams()) {
    if (!c->isActiveAndEnabled() || c->destroying()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Cams())
    if (c->isActiveAndEnabled() && !c->destroying()) out.push_back(c);
  // A stable sort leaves cameras of equal depth in the order they were registered.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Unit scale keeps the object's own scale from stretching view distances.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  Matrix4x4 p;
  float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f), a = aspect();
  for (float& v : p.m) v = 0.0f;
  if (orthographic) {
    float s = std::max(orthographicSize, 1e-4f);
    p.at(0, 0) = 1.0f / (s * a);
    p.at(1, 1) = 1.0f / s;
    p.at(2, 2) = 2.0f / (f - n);
    p.at(2, 3) = -(f + n) / (f - n);
    p.at(3, 3) = 1.0f;
    return p;
  }
  // Camera z looks forward; GL's eye looks down -z, so z enters with the opposite sign and
  // w = z. Near maps to -1 and far to +1 in normalised depth.
  float t = 1.0f / std::tan(Mathf::Clamp(fieldOfView, 1e-2f, 179.0f) * Mathf::Deg2Rad * 0.5f);
  p.at(0, 0) = t / a;
  p.at(1, 1) = t;
  // With n = 1 and f = 3 these two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
  // / 3 = 1.
  p.at(2, 2) = (f + n) / (f - n);
  p.at(2, 3) = -2.0f * f * n / (f - n);
  p.at(3, 2) = 1.0f;
  return p;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& wp) const {
  Vector3 cp = worldToCameraMatrix().MultiplyPoint(wp);
  Vector4 clip = projectionMatrix() * Vector4{cp.x, cp.y, cp.z, 1.0f};
  // In perspective w equals cp.z, so a point behind the camera comes out mirrored in x and y;
  // callers must check the returned z.
  float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cp.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& wp) const {
  Vector3 v = WorldToViewportPoint(wp);
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
  Quaternion q = transform()->rotation();
  Vector3 pos = transform()->position();
  if (orthographic) {
    Vector3 local{nx * orthographicSize * aspect(), ny * orthographicSize, nearClipPlane};
    return Ray(pos + q * local, q * Vector3::forward());
  }
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 dir{nx * t * aspect(), ny * t, 1.0f};
  return Ray(pos + q * (dir * nearClipPlane), q * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& sp) const {
  Rect r = pixelRect();
  float w = r.width > 0 ? r.width : 1.0f, h = r.height > 0 ? r.height : 1.0f;
  return ViewportPointToRay({(sp.x - r.x) / w, (sp.y - r.y) / h, 0.0f});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& sp) const {
  Rect r = pixelRect();
  float nx = (sp.x - r.x) / std::max(r.width, 1.0f) * 2.0f - 1.0f;
  float ny = (sp.y - r.y) / std::max(r.height, 1.0f) * 2.0f - 1.0f;
  Quaternion q = transform()->rotation();
  if (orthographic)
    return transform()->position() + q * Vector3{nx * orthographicSize * aspect(), ny * orthographicSize, sp.z};
  float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // The vector has z = 1 before scaling, so sp.z is depth along the view axis, not length along
  // the ray; 0 gives the camera's position.
  return transform()->position() + q * (Vector3{nx * t * aspect(), ny * t, 1.0f} * sp.z);
}

}  // namespace eng
