#pragma once
// Small tools the model builders share: the few materials every prop uses (vertex colours
// do the rest), child objects holding a mesh, parts for merged meshes, and a cache so every
// instance of a template draws the same mesh (instanced and batched).
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {
class GameObject;
class Material;
class Collider;
}  // namespace eng

namespace game {

class Modelagem {
 public:
  // Lit, white: the colour comes from the vertices.
  static std::shared_ptr<eng::Material> Solido();
  // Solido for the ground of a block: drawn after everything standing on it.
  static std::shared_ptr<eng::Material> Chao();
  // Unlit: crystals, flames, glows that must read in the dark of the cave.
  static std::shared_ptr<eng::Material> Brilho();
  // Unlit and alpha-blended: halos and dust.
  static std::shared_ptr<eng::Material> Halo();

  // A child object with a mesh; the material defaults to Solido().
  static eng::GameObject* Peca(eng::GameObject* pai, std::string_view nome, std::shared_ptr<eng::Mesh> mesh,
                               const eng::Vector3& pos = {}, const eng::Vector3& euler = {},
                               std::shared_ptr<eng::Material> mat = nullptr);
  // An empty child (a joint, a slot, a group).
  static eng::GameObject* Vazio(eng::GameObject* pai, std::string_view nome, const eng::Vector3& pos = {},
                                const eng::Vector3& euler = {});

  // One part of a merged mesh: a primitive moved, turned (Euler degrees) and scaled.
  static eng::Mesh::Part P(std::shared_ptr<eng::Mesh> m, const eng::Vector3& pos, const eng::Vector3& euler = {},
                           const eng::Vector3& escala = eng::Vector3::one());
  // The mesh built once under `chave`; later calls return the same mesh.
  static std::shared_ptr<eng::Mesh> Cache(std::string_view chave, const std::function<std::shared_ptr<eng::Mesh>()>& f);
  static std::shared_ptr<eng::Mesh> Fundir(std::string_view chave,
                                           const std::function<std::vector<eng::Mesh::Part>()>& f);

  // A colour a little darker or lighter, for the sides of a prop.
  static eng::Color Tom(const eng::Color& c, float fator);

  // Box collider on `g` centred at `centro` (object space).
  static eng::Collider* Caixa(eng::GameObject* g, const eng::Vector3& centro, const eng::Vector3& tamanho,
                              bool gatilho = false);
};

}  // namespace game
