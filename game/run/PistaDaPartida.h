#pragma once
// The track of a run: the stage blocks laid ahead of the character (four at a time, the
// oldest reused or replaced by the next stage's connection) and the pool of obstacles that
// fill each block's slots. Its routines run on the run controller.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/run/TipoCenario.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class Cenario;
class GameManager;
class Obstaculo;

class PistaDaPartida {
 public:
  // Blocks kept on the track at once; the oldest is reused for the next one.
  static constexpr size_t kBlocosNaPista = 4;
  // Instances of each obstacle template in the pool.
  static constexpr int kObstaculosPorModelo = 5;

  explicit PistaDaPartida(GameManager& gm) : gm_(gm) {}

  // --- authored in the scene ---
  std::vector<const eng::Prefab*> pedacosDeMapa;   // per stage: 0 village, 1 desert, 2 cave
  std::vector<const eng::Prefab*> conexoesDeMapa;  // index k-1 leads into stage k
  eng::Vector3 posicaoProximoPedaco{0, 0, 0};
  float blocosOffset = 10.0f;

  // --- state ---
  std::vector<eng::Ref<eng::GameObject>> blocosInstanciados;  // oldest first
  eng::Ref<eng::GameObject> pedacoAnterior;
  bool inicializado = false;
  std::vector<eng::Ref<Obstaculo>> obstaculosBaixos;  // the obstacle pool
  eng::Ref<eng::GameObject> grupoObstaculos;
  TipoCenario tipoCenarioPaiObstaculos = TipoCenario::INDEFINIDO;
  bool renovandoPoolDeObstaculos = false;
  int blocosColocados = 0;  // placements since the run began (report)

  // Lays the next block in the run controller's current stage.
  void GerarMapa();
  eng::Rotina GerarObstaculos(eng::Ref<Cenario> cenario);
  eng::Rotina CriarPoolDeObstaculos(std::vector<const eng::Prefab*> templates, TipoCenario tipoCenarioPai);
  // How many pool obstacles stand on the track now.
  int ObstaculosEmUso() const;
  // The x where a block's entry trigger ends (its position when it has none).
  static float FimDaEntrada(const eng::GameObject& bloco);
  // Nearest obstacle (tagged "Obstaculo") with x above the character's x + `limite`.
  void DesativarObstaculoMaisProximo(float limite);

 private:
  GameManager& gm_;
};

}  // namespace game
