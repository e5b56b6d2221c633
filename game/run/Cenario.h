#pragma once
// One track block: its scenery type, random decorations and variants, the slots where
// obstacles stand and the obstacle templates of its stage. Entering its trigger places the
// next block.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/run/TipoCenario.h"

namespace eng {
class GameObject;
class Transform;
class Prefab;
}  // namespace eng

namespace game {

class Cenario : public eng::Behaviour {
 public:
  static inline eng::Ref<Cenario> cenarioAtual;
  static Cenario* GetCenarioAtual() { return cenarioAtual.get(); }

  TipoCenario tipoDoCenario = TipoCenario::INDEFINIDO;
  TipoCenario tipoDoCenarioPai = TipoCenario::INDEFINIDO;
  std::vector<eng::Ref<eng::GameObject>> objetosVariaveis;
  bool variarRotacao = false;
  int maxSorteio = 2;
  std::vector<const eng::Prefab*> obstaculosBaixos;
  std::vector<eng::Ref<eng::GameObject>> partesVariaveis;
  std::vector<eng::Ref<eng::Transform>> slotsObstaculos;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;

  TipoCenario GetTipoDeCenario() const {
    return tipoDoCenario == TipoCenario::CONEXAO ? tipoDoCenarioPai : tipoDoCenario;
  }
  const std::vector<eng::Ref<eng::Transform>>& GetSlotObstaculos() const { return slotsObstaculos; }
  virtual void Resetar();
  virtual void VariarParte();
  virtual void VariarObjetos();
};

}  // namespace game
