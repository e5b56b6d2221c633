#pragma once
// A perspective (or orthographic) view of the scene. Cameras draw in order of depth; each
// clears to its background colour and draws into its viewport rectangle.
// Camera space is left-handed like the world: x right, y up, z forward along the view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace eng {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::Hex(0x8EC9F0);
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;                 // lower draws first
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, fractions of the screen, origin bottom-left
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in units
  unsigned cullingMask = ~0u;     // layers drawn (bit per layer)

  // The viewport in pixels (bottom-left origin) for the current screen.
  Rect pixelRect() const;
  float aspect() const;

  // World → camera space (left-handed, z forward).
  Matrix4x4 worldToCameraMatrix() const;
  // Camera space → GL clip space (right-handed NDC, z in [-1, 1]; forward maps to -z eye).
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  // Pixels from the bottom-left, z = distance in front of the camera.
  Vector3 WorldToScreenPoint(const Vector3& p) const;
  // 0..1 across the viewport, z = distance in front of the camera.
  Vector3 WorldToViewportPoint(const Vector3& p) const;
  // The point at distance z in front of the camera under a screen pixel.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera tagged "MainCamera", else the first enabled one; none without.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order.
  static std::vector<Camera*> allCameras();
  static const std::vector<Camera*>& registered();
};

}  // namespace eng
