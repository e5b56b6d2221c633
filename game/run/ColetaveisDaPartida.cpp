/*
 * Lays coin trails over a block and sometimes trades one coin for an item. Preparar sizes the ring
 * and must run before Instanciar, which creates the pooled coins and the single emerald, ride item
 * and latifa, all inactive. GerarMoedas places coins through ColocarMoeda, collects candidates and
 * passes a random one to GerarItens, which offers the items in a fixed order through SpawnItem
 * until one is placed. The magnet is instantiated for each successful draw; the others reuse one
 * instance and are offered only while it is inactive.
 */
#include "game/run/ColetaveisDaPartida.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerStatus.h"
#include "game/run/GameManager.h"
#include "game/run/ItemColetavel.h"
#include "game/run/Obstaculo.h"
#include "game/run/RunHooks.h"
#include "game/shared/ConstantesDaPista.h"
#include "game/shared/Etiquetas.h"

namespace game {

using eng::Vector3;

void ColetaveisDaPartida::Preparar() {
  // With the header's defaults, 15 coins by 3 trails by 5 blocks make a ring of 225.
  maxNumeroDeMoedas = maxMoedas * maxTrilhasDeMoedas * kMoedasPorBloco;
  indiceMoedas = 0;
  candidatos_.reserve(static_cast<size_t>(std::max(0, maxMoedas * maxTrilhasDeMoedas)));
}

void ColetaveisDaPartida::Instanciar() {
  const Vector3 parque(0, Pista::kParqueColetaveisY, 0);
  eng::Quaternion id = eng::Quaternion::identity();
  if (esmeralda) {
    esmeraldaInstancia = eng::Instantiate(esmeralda, parque, id);
    if (esmeraldaInstancia) esmeraldaInstancia->SetActive(false);
  }
  if (item) {
    itemInstancia = eng::Instantiate(item, parque, id);
    if (itemInstancia) itemInstancia->SetActive(false);
  }
  if (latifa) {
    latifaInstancia = eng::Instantiate(latifa, parque, id);
    if (latifaInstancia) latifaInstancia->SetActive(false);
  }
  eng::GameObject* grupo = eng::GameObject::Create("Grupo Moedas");
  moedas.clear();
  if (moeda) {
    moedas.reserve(static_cast<size_t>(std::max(0, maxNumeroDeMoedas)));
    for (int i = 0; i < maxNumeroDeMoedas; ++i) {
      eng::GameObject* c = eng::Instantiate(moeda, parque, id, grupo->transform());
      if (!c) break;
      c->SetActive(false);
      moedas.emplace_back(c);
    }
  }
  // Creation may have stopped early, so the limit drops to the real count, which ColocarMoeda uses
  // to wrap its index.
  if (!moedas.empty()) maxNumeroDeMoedas = static_cast<int>(moedas.size());
}

eng::GameObject* ColetaveisDaPartida::ColocarMoeda(const Vector3& pos) {
  if (moedas.empty()) return nullptr;
  if (indiceMoedas < 0 || indiceMoedas >= static_cast<int>(moedas.size())) indiceMoedas = 0;
  eng::GameObject* c = moedas[static_cast<size_t>(indiceMoedas)].get();
  // The ring moves on without asking whether the next coin is still in use, so one left on an
  // earlier block is simply moved. A ring too small for the blocks in view would take coins from
  // under the player.
  indiceMoedas = indiceMoedas + 1 > maxNumeroDeMoedas - 1 ? 0 : indiceMoedas + 1;
  if (!c) return nullptr;
  c->SetActive(true);
  c->transform()->SetPosition(pos);
  return c;
}

void ColetaveisDaPartida::GerarMoedas(Vector3 p) {
  float x = p.x;
  candidatos_.clear();
  eng::GameObject* ultima = nullptr;
  bool sobreSlot = false;
  for (int trilha = 0; trilha < maxTrilhasDeMoedas; ++trilha) {
    const float z = Pista::kFaixas[eng::Random::Range(0, 3)];
    for (int i = 0; i < maxMoedas; ++i) {
      const float xi = x + distanciaEntreMoedas * static_cast<float>(i);
      eng::RaycastHit hit;
      const bool acertou = eng::Physics::Linecast({xi, 11.0f, z}, {xi, 1.0f, z}, hit, layersCheckMoeda, false);
      // The last coin of each trail is never traded for an item: with 15 coins, only indices 0 to
      // 13 qualify.
      const bool candidata = i < maxMoedas - 1;
      if (!acertou) {
        float h = 1.0f;
        // The first free spot after an obstacle sits halfway between the last coin and the ground
        // height of 1, so a coin at 3 is followed by one at 2 and the trail steps down.
        if (sobreSlot && ultima) h = (ultima->transform()->position().y + 1.0f) * 0.5f;
        eng::GameObject* c = ColocarMoeda({xi, h, z});
        if (c && candidata) candidatos_.push_back(c);
        if (c) ultima = c;
        sobreSlot = false;
        continue;
      }
      eng::GameObject* g = hit.gameObject();
      Obstaculo* ob = g && g->CompareTag(Etiquetas::kObstaculo) ? g->GetComponent<Obstaculo>() : nullptr;
      eng::Transform* slot = ob ? ob->GetSlotDeItem(z) : nullptr;
      // Something stands here without an item slot for this lane, so the spot gets no coin and the
      // trail's state carries over to the next one.
      if (!slot) continue;
      const float h = slot->position().y;
      if (!sobreSlot && ultima) {
        Vector3 up = ultima->transform()->position();
        // Going up, the coin before the obstacle is raised halfway: from 1 to 2 for a slot at 3.
        // The lane test matters because that coin may belong to the previous trail, in another
        // lane.
        if (up.z == z) ultima->transform()->SetPosition({up.x, (h + up.y) * 0.5f, up.z});
      }
      eng::GameObject* c = ColocarMoeda({xi, h, z});
      if (c && candidata) candidatos_.push_back(c);
      if (c) ultima = c;
      sobreSlot = true;
    }
    // Trails follow one another along x: 15 coins 5 apart put the next trail 75 further on.
    x += distanciaEntreMoedas * static_cast<float>(maxMoedas);
  }
  if (!candidatos_.empty()) {
    eng::GameObject* escolhida =
        candidatos_[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidatos_.size())))];
    GerarItens(escolhida);
  }
}

void ColetaveisDaPartida::GerarItens(eng::GameObject* coin) {
  if (!coin) return;
  PlayerStatus* playerStatus = gm_.playerStatus.get();
  const float d = gm_.DistanciaPercorrida();
  const bool aPe = playerStatus && playerStatus->nomeControlador == PlayerStatus::kControladorAPe;
  // An offer that fails falls through to the next item, so the order here is also the priority,
  // and at most one item is placed per call.
  if (aPe && itemInstancia && !itemInstancia->activeSelf() && d > kDistanciaMinimaTransporte &&
      SpawnItem(itemInstancia.get(), nullptr, static_cast<int>(chanceTransporte), false, coin))
    return;
  if (ima && d > kDistanciaMinimaIma && !RunHooks::Broadcast(RunHooks::kAtrairMoedasAtivo)) {
    // An active magnet effect was ruled out above; this search also finds a magnet still waiting
    // on the track. Objects already being destroyed do not count.
    bool imaNaPista = false;
    for (eng::GameObject* g : eng::Engine::Get().Objects()) {
      if (g->destroying() || !g->activeInHierarchy()) continue;
      if (ItemColetavel* it = g->GetComponent<ItemColetavel>(); it && it->tipoDoItem == TipoItem::IMA)
        imaNaPista = true;
    }
    if (!imaNaPista && SpawnItem(nullptr, ima, static_cast<int>(chanceIma), true, coin)) return;
  }
  if (esmeraldaInstancia && !esmeraldaInstancia->activeSelf() && d > kDistanciaMinimaEsmeralda &&
      SpawnItem(esmeraldaInstancia.get(), nullptr, static_cast<int>(chanceEsmeralda), false, coin))
    return;
  if (latifaInstancia && !latifaInstancia->activeSelf() && d > distanciaMinimaLatifa)
    SpawnItem(latifaInstancia.get(), nullptr, static_cast<int>(chanceLatifa), false, coin);
}

bool ColetaveisDaPartida::SpawnItem(eng::GameObject* unico, const eng::Prefab* modelo, int chance, bool instanciar,
                                    eng::GameObject* coin) {
  // A chance of 5 draws 0 to 4 and only 4 wins, one in five. The lane is drawn before the result
  // is tested, so lost and won offers use up the same number of random draws.
  const int r = eng::Random::Range(0, chance);
  const Vector3 cp = coin->transform()->position();
  const float x = cp.x;
  const float z = Pista::kFaixas[eng::Random::Range(0, 3)];
  if (r + 1 != chance) return false;
  eng::GameObject* pu = nullptr;
  if (instanciar) {
    pu = modelo ? eng::Instantiate(modelo, Vector3{x, Pista::kAlturaItem, z}, eng::Quaternion::identity()) : nullptr;
  } else if (unico) {
    pu = unico;
    pu->SetActive(true);
    pu->transform()->SetPosition({x, Pista::kAlturaItem, z});
  }
  if (!pu) return false;
  // In the coin's own lane the item takes its exact place, height included, and the coin is
  // hidden.
  if (z == cp.z) {
    pu->transform()->SetPosition(cp);
    coin->SetActive(false);
    return true;
  }
  eng::RaycastHit hit;
  // In another lane the coin stays, and the item must fit what stands there: it is lifted to the
  // obstacle's slot, or refused if the obstacle has none for this lane.
  if (eng::Physics::Linecast({x, 10.0f, z}, {x, 0.0f, z}, hit, eng::Physics::DefaultRaycastLayers, false)) {
    eng::GameObject* g = hit.gameObject();
    if (g && g->CompareTag(Etiquetas::kObstaculo)) {
      Obstaculo* ob = g->GetComponent<Obstaculo>();
      if (eng::Transform* slot = ob ? ob->GetSlotDeItem(z) : nullptr) {
        Vector3 pp = pu->transform()->position();
        pu->transform()->SetPosition({pp.x, slot->position().y, pp.z});
        return true;
      }
      // Made inactive again, a single instance can be offered on a later block, and returning
      // false lets GerarItens try the next item.
      pu->SetActive(false);
      return false;
    }
  }
  return true;
}

}  // namespace game
