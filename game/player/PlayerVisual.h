#pragma once
// Dresses the character with the parts the profile says are worn: headgear and glasses as
// models under the head joint, clothes as the body material's main texture.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Material;
class Transform;
}  // namespace eng

namespace game {

class VisualDoZandorinho;

class PlayerVisual : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> cabeca;      // the head joint
  eng::Ref<eng::GameObject> cobertura;  // the worn headgear's instance
  eng::Ref<eng::GameObject> oculos;     // the worn glasses' instance
  std::shared_ptr<eng::Material> mesh;  // the body's shared material

  static PlayerVisual* GetInstance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  virtual void CarregarVisual();
  // Shows the glasses exactly when the worn headgear does not hide them; nothing without both.
  virtual void VerificarSeOcultaOculos();
  virtual void Desativar();
  virtual void Ativar();

  // Whether worn glasses are on show (the report's "glasses_visible").
  bool OculosVisiveis() const;
  // Adds the report section "visual" (idempotent).
  static void Registrar();

 private:
  eng::GameObject* Vestir(const char* pasta, const std::string& codigo, const char* slot);
  static inline eng::Ref<PlayerVisual> instancia;
};

}  // namespace game
