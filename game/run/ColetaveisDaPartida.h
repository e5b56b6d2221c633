#pragma once
// The pick-ups of a run: the coin trails laid over each block (a ring of pooled coins) and the
// items that may replace one of their coins (a ride box, a magnet, an emerald, a latifa), each
// offered past its own distance at its own odds.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class GameManager;

class ColetaveisDaPartida {
 public:
  // Distances run (m) before each item is offered at all.
  static constexpr float kDistanciaMinimaTransporte = 200.0f;
  static constexpr float kDistanciaMinimaIma = 100.0f;
  static constexpr float kDistanciaMinimaEsmeralda = 300.0f;
  // Coin trails the ring holds, in blocks' worth.
  static constexpr int kMoedasPorBloco = 5;

  explicit ColetaveisDaPartida(GameManager& gm) : gm_(gm) {}

  // --- authored in the scene ---
  int maxMoedas = 15;          // coins per trail
  int maxTrilhasDeMoedas = 3;  // trails per block
  float distanciaEntreMoedas = 5.0f;
  const eng::Prefab* moeda = nullptr;
  const eng::Prefab* esmeralda = nullptr;  // template; the live instance is esmeraldaInstancia
  const eng::Prefab* item = nullptr;       // template; the live instance is itemInstancia
  const eng::Prefab* ima = nullptr;
  int layersCheckMoeda = ~0;  // layer mask of the coin line casts
  // Odds are one in `chance...` for each offer.
  float chanceTransporte = 5.0f;
  float chanceIma = 5.0f;
  float chanceEsmeralda = 5.0f;
  // A latifa in need: one reusable instance, offered at low odds once the run is under way.
  const eng::Prefab* latifa = nullptr;
  float chanceLatifa = 4.0f;
  float distanciaMinimaLatifa = 500.0f;

  // --- state ---
  eng::Ref<eng::GameObject> esmeraldaInstancia;
  eng::Ref<eng::GameObject> latifaInstancia;
  eng::Ref<eng::GameObject> itemInstancia;
  std::vector<eng::Ref<eng::GameObject>> moedas;  // the coin ring
  int maxNumeroDeMoedas = 0;
  int indiceMoedas = 0;

  // On the run controller's creation: sizes the ring.
  void Preparar();
  // When the run controller first runs: the parked single items and the coin ring.
  void Instanciar();
  void GerarMoedas(eng::Vector3 posicaoDoCenario);
  eng::GameObject* ColocarMoeda(const eng::Vector3& pos);
  void GerarItens(eng::GameObject* coin);
  bool SpawnItem(eng::GameObject* itemOuTemplate, const eng::Prefab* modelo, int chance, bool instanciar,
                 eng::GameObject* coin);

 private:
  GameManager& gm_;
  std::vector<eng::GameObject*> candidatos_;  // reused item candidates of one block
};

}  // namespace game
