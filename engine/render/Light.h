#pragma once
// A directional light: it shines along its transform's forward (+z). The renderer uses the
// first enabled one; with none it falls back to a warm light from the upper left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class LightType { Directional };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color(1.0f, 0.96f, 0.88f, 1.0f);
  float intensity = 1.0f;

  // World direction the light travels.
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;

  static Light* main();
  static const std::vector<Light*>& all();
  // Used when a scene has no light: from the upper left, slightly behind the runner.
  static Vector3 DefaultDirection();
};

}  // namespace eng
