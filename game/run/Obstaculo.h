#pragma once
// A pooled obstacle: takes its lane when placed, breaks when the character runs into it,
// and offers item slots above it for coins and power-ups.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/Atingivel.h"
#include "game/run/TipoObstaculo.h"

namespace eng {
class GameObject;
class Transform;
class Prefab;
class AudioSource;
}  // namespace eng

namespace game {

class Obstaculo : public Atingivel {
 public:
  static inline eng::Ref<eng::GameObject> ultimoObstaculoColidido;
  static eng::GameObject* GetUltimoObstaculoColidido() { return ultimoObstaculoColidido.get(); }

  const eng::Prefab* modeloDestruido = nullptr;
  int resistencia = 1;
  const eng::Prefab* particulas = nullptr;
  eng::Vector3 offsetParticulas{0, 0, 0};
  eng::Ref<eng::GameObject> sombra;
  TipoObstaculo tipo = TipoObstaculo::UM_SLOT;
  std::vector<eng::Ref<eng::Transform>> slotItens;  // one per lane covered, above the obstacle
  eng::Ref<eng::AudioSource> audioSrc;
  int resistenciaMaxima = 1;
  eng::Ref<eng::GameObject> modeloInstanciado;
  bool inicializado = false;
  bool colidiu = false;
  bool podeSubir = true;

  void Start() override;
  void OnEnable() override;

  // The slot whose world z matches `z` (the lane), or none.
  virtual eng::Transform* GetSlotDeItem(float z) const;
  virtual float GetYSlots() const;
  virtual bool PodeSubir() const { return podeSubir; }
  virtual void AddDano(int vl);
  // True only for the first hit of a standing obstacle, which then breaks.
  bool Colidiu() override;
  virtual void Destruir();
  virtual void Desativar();
  virtual eng::Rotina DefinirZ();

  // The lane a placed obstacle of type `t` takes.
  static float SortearZ(TipoObstaculo t);

 private:
  static void SetUltimoObstaculoColidido(eng::GameObject* o);
};

}  // namespace game
