/*
 * Makes the scene objects, materials and meshes that the model builders put together. Materials
 * and cached meshes sit in function statics: they are made on first use, kept until the program
 * ends and shared, so a change to one shows on everything drawn with it. Peca gets its object from
 * Vazio and then adds the mesh, while Fundir merges its parts through Cache, so both kinds of mesh
 * live under one set of keys.
 */
#include "game/modeling/Modelagem.h"

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using namespace eng;

std::shared_ptr<Material> Modelagem::Solido() {
  static auto m = Material::Create(ShaderKind::Lit, Color::white(), "Solido");
  return m;
}

std::shared_ptr<Material> Modelagem::Chao() {
  static auto m = [] {
    auto c = Material::Create(ShaderKind::Lit, Color::white(), "Chao");
    c->renderQueue = Material::kRenderQueueGround;
    return c;
  }();
  return m;
}

std::shared_ptr<Material> Modelagem::Brilho() {
  static auto m = Material::Create(ShaderKind::Unlit, Color::white(), "Brilho");
  return m;
}

std::shared_ptr<Material> Modelagem::Halo() {
  static auto m = [] {
    auto h = Material::Create(ShaderKind::Transparent, Color::white(), "Halo");
    h->enableInstancing = true;
    return h;
  }();
  return m;
}

GameObject* Modelagem::Peca(GameObject* pai, std::string_view nome, std::shared_ptr<Mesh> mesh, const Vector3& pos,
                            const Vector3& euler, std::shared_ptr<Material> mat) {
  GameObject* g = Vazio(pai, nome, pos, euler);
  AddMesh(g, std::move(mesh), mat ? std::move(mat) : Solido());
  return g;
}

GameObject* Modelagem::Vazio(GameObject* pai, std::string_view nome, const Vector3& pos, const Vector3& euler) {
  GameObject* g = GameObject::Create(nome, pai ? pai->transform() : nullptr);
  g->transform()->SetLocalPosition(pos);
  g->transform()->SetLocalRotation(Quaternion::Euler(euler));
  // The layer is copied at creation, so the parent needs its own layer before its children are
  // built.
  if (pai) g->SetLayer(pai->layer());
  return g;
}

Mesh::Part Modelagem::P(std::shared_ptr<Mesh> m, const Vector3& pos, const Vector3& euler, const Vector3& escala) {
  return Mesh::Part{std::move(m), Matrix4x4::TRS(pos, Quaternion::Euler(euler), escala), Color::white()};
}

// `f` runs only on a miss, so the key must name everything the mesh depends on: a second caller
// with the same key gets the first mesh, whatever its own `f` would build. A null result is stored
// too and is not tried again.
std::shared_ptr<Mesh> Modelagem::Cache(std::string_view chave, const std::function<std::shared_ptr<Mesh>()>& f) {
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
  auto it = cache.find(chave);
  if (it != cache.end()) return it->second;
  auto m = f();
  if (m) m->SetName(std::string(chave));
  cache.emplace(std::string(chave), m);
  return m;
}

std::shared_ptr<Mesh> Modelagem::Fundir(std::string_view chave, const std::function<std::vector<Mesh::Part>()>& f) {
  return Cache(chave, [&] { return Mesh::Merge(f()); });
}

Color Modelagem::Tom(const Color& c, float fator) {
  auto k = [&](float v) { return Mathf::Clamp01(fator >= 1.0f ? v + (1.0f - v) * (fator - 1.0f) : v * fator); };
  return {k(c.r), k(c.g), k(c.b), c.a};
}

Collider* Modelagem::Caixa(GameObject* g, const Vector3& centro, const Vector3& tamanho, bool gatilho) {
  auto* b = g->AddComponent<BoxCollider>();
  b->SetSize(tamanho);
  b->SetCenter(centro);
  b->SetIsTrigger(gatilho);
  return b;
}

}  // namespace game
