#pragma once
// A short row of coins in the runner's own lane, right where he takes control: whatever lanes
// the track draws for its first trail and obstacles, the first seconds of every run hold
// something to take. The row gives way to what the track laid there itself (a coin of its own
// in that lane, or an obstacle the coin casts would meet), so nothing is ever doubled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class MoedasDeBoasVindas : public eng::Behaviour {
 public:
  const eng::Prefab* moeda = nullptr;
  float xInicial = 21.0f;  // the first coin
  float espaco = 5.0f;     // the track's own coin spacing
  int quantidade = 5;
  float z = 0.0f;  // the lane every run starts in
  int layersCheck = 0;
  // How long after the run begins the row looks at the track: its first blocks are filled by then,
  // and the menu camera still looks the other way, so nothing pops in view.
  float atrasoVerificacao = 0.5f;

  void Start() override;
  void Update() override;
  // The coins of the row (inactive until the run has begun and their place is free).
  const std::vector<eng::Ref<eng::GameObject>>& Moedas() const { return moedas_; }

 private:
  bool LugarLivre(float x) const;

  std::vector<eng::Ref<eng::GameObject>> moedas_;
  float esperando_ = -1.0f;
  bool pronto_ = false;
};

}  // namespace game
