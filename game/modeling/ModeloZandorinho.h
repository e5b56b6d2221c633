#pragma once
// Zandorinho's jointed low-poly model (hips, torso, head, upper and lower arms and legs,
// hands, sneakers; a head joint for worn parts) and the clips the controllers play.
#include <memory>

namespace eng {
class GameObject;
class Material;
}  // namespace eng

namespace game {

class ModeloZandorinho {
 public:
  // Names the controllers and the visual look for.
  static constexpr const char* kNome = "zandorinho";
  static constexpr const char* kJuntaCabeca = "JuntaCabeca";
  static constexpr const char* kTagMao = "MaoDoZandorinho";
  // How far below the body's origin the feet stand (the on-foot capsule's bottom).
  static constexpr float kAlturaDosPes = 1.055f;

  // Builds the model as the child "zandorinho" of `pai`, its front turned along +x.
  static eng::GameObject* Construir(eng::GameObject* pai);
  // The character's own material: the worn clothes and parts set its texture slots.
  static std::shared_ptr<eng::Material> Material();
};

}  // namespace game
