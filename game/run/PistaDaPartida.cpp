/*
 * Extends the track one block per GerarMapa call and fills each new block with obstacles and
 * coins. GerarMapa picks a fresh, recycled or connection block, puts it at posicaoProximoPedaco
 * and moves that point on by blocosOffset. It then starts GerarObstaculos, which activates parked
 * obstacles from the pool on the block's slots and lays the coins a frame later.
 * CriarPoolDeObstaculos rebuilds the pool when the scenery type changes, and
 * renovandoPoolDeObstaculos holds GerarObstaculos back meanwhile. An inactive obstacle counts as
 * free and an active one as in use, so deactivating one returns it to the pool.
 */
#include "game/run/PistaDaPartida.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/run/Cenario.h"
#include "game/run/GameManager.h"
#include "game/run/Obstaculo.h"
#include "game/shared/ConstantesDaPista.h"
#include "game/shared/Etiquetas.h"

namespace game {

using eng::Vector3;

// Uses the first trigger box among the components and adds its centre and half its length to the
// block's x, without applying scale. A block at x 40 with a box centred at 1 and 2 long gives 40 +
// 1 + 1 = 42.
float PistaDaPartida::FimDaEntrada(const eng::GameObject& bloco) {
  const float x = bloco.transform()->position().x;
  for (const auto& comp : bloco.components())
    if (auto* c = dynamic_cast<eng::BoxCollider*>(comp.get()); c && c->isTrigger())
      return x + c->center().x + c->size().x * 0.5f;
  return x;
}

// The first call lays the starting block and creates the pool; later calls lay the block for the
// controller's current stage. With an offset of 10 and a start at 0, blocks go to 0, 10, 20 and
// 30, and the fifth call takes the block at 0 off the front of the list for x 40.
void PistaDaPartida::GerarMapa() {
  const int indiceMapas = gm_.indiceMapas;
  eng::Quaternion id = eng::Quaternion::identity();
  if (!inicializado) {
    // The stage index is 0 unless the run was set to begin further along the track.
    const size_t primeiro =
        pedacosDeMapa.empty()
            ? 0
            : static_cast<size_t>(std::clamp(indiceMapas, 0, static_cast<int>(pedacosDeMapa.size()) - 1));
    if (pedacosDeMapa.empty() || !pedacosDeMapa[primeiro]) {
      eng::Log::Error("GameManager: no block template for the first stage");
      return;
    }
    eng::GameObject* b = eng::Instantiate(pedacosDeMapa[primeiro], posicaoProximoPedaco, id);
    pedacoAnterior = b;
    blocosInstanciados.emplace_back(b);
    ++blocosColocados;
    posicaoProximoPedaco.x += blocosOffset;
    if (Cenario* atual = Cenario::GetCenarioAtual())
      gm_.StartCoroutine(CriarPoolDeObstaculos(atual->obstaculosBaixos, atual->tipoDoCenario), "CriarPoolDeObstaculos");
    // Must be set, and posicaoProximoPedaco advanced, before the nested GerarMapa call below;
    // otherwise that call would take this branch again and lay another starting block.
    inicializado = true;
    // A runner who starts inside the first block, past its entry, never enters it: the
    // block ahead is laid at once instead.
    if (eng::Transform* corpo = gm_.Corpo(); corpo && corpo->position().x > FimDaEntrada(*b)) GerarMapa();
    return;
  }
  const int idx = std::clamp(indiceMapas, 0, static_cast<int>(pedacosDeMapa.size()) - 1);
  const eng::Prefab* cur = idx >= 0 ? pedacosDeMapa[static_cast<size_t>(idx)] : nullptr;
  if (!cur) {
    eng::Log::Error("GameManager: no block template for the current stage");
    return;
  }
  const std::string& nomeCur = cur->name();
  eng::GameObject* bloco = nullptr;
  // Drop references to blocks that no longer exist.
  std::erase_if(blocosInstanciados, [](const eng::Ref<eng::GameObject>& r) { return !r; });
  if (blocosInstanciados.size() < kBlocosNaPista) {
    bloco = eng::Instantiate(cur, posicaoProximoPedaco, id);
  } else {
    // The stage is recognised by name: if the previous block's name does not contain the current
    // template's name, the stage has changed and a connection block is due.
    const bool mesmoEstagio = pedacoAnterior && pedacoAnterior->name().find(nomeCur) != std::string::npos;
    eng::GameObject* b = blocosInstanciados.front().get();
    blocosInstanciados.erase(blocosInstanciados.begin());
    if (mesmoEstagio) {
      const std::string& nb = b->name();
      const bool daVez = nb.find(nomeCur) != std::string::npos;
      bool conexao = false;
      if (daVez) {
        // "<stage>_conexao" without building a string per placement.
        for (size_t at = nb.find(nomeCur); at != std::string::npos; at = nb.find(nomeCur, at + 1))
          if (nb.compare(at + nomeCur.size(), 8, "_conexao") == 0) conexao = true;
      }
      // Only a plain block of the current stage can be moved ahead as it is. A leftover from an
      // earlier stage, or a connection, is destroyed and replaced by a new instance.
      if (daVez && !conexao) {
        bloco = b;
      } else {
        eng::Destroy(b);
        bloco = eng::Instantiate(cur, posicaoProximoPedaco, id);
        // Can be started on each replacement, because the routine returns at once when the pool
        // already belongs to this scenery type.
        if (Cenario* atual = Cenario::GetCenarioAtual())
          gm_.StartCoroutine(CriarPoolDeObstaculos(atual->obstaculosBaixos, atual->GetTipoDeCenario()),
                             "CriarPoolDeObstaculos");
      }
    } else {
      eng::Destroy(b);
      // Entering stage 1 uses connection 0, and entering stage 2 uses connection 1. Stage 0 gives
      // -1, which has no connection, so the stage's own template stands in.
      const int ic = indiceMapas - 1;
      const eng::Prefab* con =
          ic >= 0 && ic < static_cast<int>(conexoesDeMapa.size()) ? conexoesDeMapa[static_cast<size_t>(ic)] : nullptr;
      if (!con) {
        eng::Log::Error("GameManager: no connection block leads into the current stage");
        con = cur;
      }
      bloco = eng::Instantiate(con, posicaoProximoPedaco, id);
    }
    if (bloco) {
      // Only x changes; the block keeps its own height and sideways position.
      Vector3 bp = bloco->transform()->position();
      bloco->transform()->SetPosition({posicaoProximoPedaco.x, bp.y, bp.z});
    }
  }
  if (!bloco) return;
  pedacoAnterior = bloco;
  blocosInstanciados.emplace_back(bloco);
  ++blocosColocados;
  Cenario* cenario = bloco->GetComponent<Cenario>();
  if (cenario) cenario->Resetar();
  // Connection blocks get coins at once and no obstacles.
  if (bloco->name().find("conexao") != std::string::npos)
    gm_.coletaveis.GerarMoedas(bloco->transform()->position());
  else
    gm_.StartCoroutine(GerarObstaculos(cenario), "GerarObstaculos");
  posicaoProximoPedaco.x += blocosOffset;
}

// The reference turns empty if the block is destroyed during a wait, so cenario is tested again
// after each one.
eng::Rotina PistaDaPartida::GerarObstaculos(eng::Ref<Cenario> cenario) {
  while (renovandoPoolDeObstaculos) co_await eng::ProximoQuadro();
  if (cenario && !cenario->slotsObstaculos.empty() && !obstaculosBaixos.empty()) {
    const int n = static_cast<int>(obstaculosBaixos.size());
    bool logado = false;
    for (const eng::Ref<eng::Transform>& slot : cenario->slotsObstaculos) {
      if (!slot) continue;
      Obstaculo* o = obstaculosBaixos[static_cast<size_t>(eng::Random::Range(0, n))].get();
      auto emUso = [](Obstaculo* ob) { return !ob || ob->gameObject()->activeSelf(); };
      if (emUso(o)) {
        bool algumLivre = false;
        for (const auto& r : obstaculosBaixos)
          if (!emUso(r.get())) algumLivre = true;
        if (!algumLivre) {
          // Redrawing from a pool with nothing free would never end: leave this slot empty.
          if (!logado) eng::Log::Warning("GameManager: every pool obstacle is in use; obstacle slots left empty");
          logado = true;
          continue;
        }
        while (emUso(o)) o = obstaculosBaixos[static_cast<size_t>(eng::Random::Range(0, n))].get();
      }
      // Position comes before activation: SetActive triggers OnEnable, whose DefinirZ keeps this x
      // and y and replaces z with a lane a frame later.
      o->transform()->SetPosition(slot->position());
      o->gameObject()->SetActive(true);
    }
  }
  // Obstacles activated above take their lanes one frame after activation, so the coins wait a
  // frame too.
  co_await eng::ProximoQuadro();
  if (cenario) gm_.coletaveis.GerarMoedas(cenario->transform()->position());
}

// The templates are taken by value because the routine outlives the call that starts it and reads
// them after its waits.
eng::Rotina PistaDaPartida::CriarPoolDeObstaculos(std::vector<const eng::Prefab*> templates,
                                                  TipoCenario tipoCenarioPai) {
  if (tipoCenarioPaiObstaculos == tipoCenarioPai) co_return;
  tipoCenarioPaiObstaculos = tipoCenarioPai;
  // Raised before the first wait, so that blocks laid during the change wait for the new pool
  // instead of drawing from the old one.
  renovandoPoolDeObstaculos = true;
  if (grupoObstaculos) {
    // The old obstacles stay on the track for two more seconds. The first pool has no group to
    // replace and skips the wait.
    co_await eng::Esperar(2.0f);
    obstaculosBaixos.clear();
    if (grupoObstaculos) eng::Destroy(grupoObstaculos.get());
  }
  eng::GameObject* grupo = eng::GameObject::Create("Grupo Obstaculos");
  grupoObstaculos = grupo;
  obstaculosBaixos.clear();
  const Vector3 parque(0, Pista::kParqueObstaculosY, 0);
  for (const eng::Prefab* t : templates) {
    if (!t) continue;
    for (int i = 0; i < kObstaculosPorModelo; ++i) {
      // Parenting to the group lets the next change remove the whole pool by destroying one
      // object. Three templates give 3 x 5 = 15 instances.
      eng::GameObject* g = eng::Instantiate(t, parque, eng::Quaternion::identity(), grupo->transform());
      if (!g) break;
      if (Obstaculo* o = g->GetComponent<Obstaculo>())
        obstaculosBaixos.emplace_back(o);
      else
        eng::Log::Error("GameManager: obstacle template without an Obstaculo component");
    }
  }
  // Fresh instances park themselves in their first Start, at the start of the next frame;
  // until then they look in use, and a block filled in this frame would find no free one.
  if (!obstaculosBaixos.empty()) co_await eng::ProximoQuadro();
  renovandoPoolDeObstaculos = false;
}

int PistaDaPartida::ObstaculosEmUso() const {
  int n = 0;
  for (const auto& r : obstaculosBaixos)
    if (r && r->gameObject()->activeSelf()) ++n;
  return n;
}

// The limit applies to x alone, but nearness is the full distance. With the character at x 50 and
// limite 5, an obstacle at 54 is passed over and one at 58 is a candidate.
void PistaDaPartida::DesativarObstaculoMaisProximo(float limite) {
  eng::Transform* corpo = gm_.Corpo();
  if (!corpo) return;
  const Vector3 p = corpo->position();
  eng::GameObject* melhor = nullptr;
  float melhorD = 0.0f;
  for (eng::GameObject* g : eng::Engine::Get().Objects()) {
    if (g->destroying() || !g->activeInHierarchy() || !g->CompareTag(Etiquetas::kObstaculo)) continue;
    const Vector3 gp = g->transform()->position();
    if (!(gp.x > p.x + limite)) continue;
    const float d = Vector3::Distance(gp, p);
    if (!melhor || d < melhorD) {
      melhor = g;
      melhorD = d;
    }
  }
  if (!melhor) return;
  // Desativar frees the obstacle for the pool without the particles, broken model and sound of
  // Destruir.
  if (Obstaculo* o = melhor->GetComponent<Obstaculo>())
    o->Desativar();
  else
    melhor->SetActive(false);
}

}  // namespace game
