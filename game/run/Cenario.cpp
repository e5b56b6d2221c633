/*
 * Dresses a track block and reacts when the player enters it. Resetar, run from Start and callable
 * again, draws which decorations show and, if there are several variants, which one is active. The
 * trigger asks GameManager to generate map, and a connecting block also starts the transition
 * effect for its parent type.
 */
#include "game/run/Cenario.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/run/GameManager.h"
#include "game/shared/Etiquetas.h"

namespace game {

void Cenario::Awake() {
  Cenario* atual = cenarioAtual.get();
  // A block of the same type leaves the reference as it is; only a change of type, or an empty
  // reference, replaces it.
  if (!atual || atual->tipoDoCenario != tipoDoCenario) cenarioAtual = this;
}

void Cenario::Start() {
  if (tipoDoCenario == TipoCenario::INDEFINIDO) eng::Log::Error("Tipo de cenario indefinido");
  Resetar();
}

void Cenario::Resetar() {
  VariarObjetos();
  if (partesVariaveis.size() > 1) VariarParte();
}

void Cenario::VariarParte() {
  for (auto& p : partesVariaveis)
    if (p) p->SetActive(false);
  if (partesVariaveis.empty()) return;
  auto& escolhida =
      partesVariaveis[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(partesVariaveis.size())))];
  if (escolhida) escolhida->SetActive(true);
}

void Cenario::VariarObjetos() {
  for (auto& o : objetosVariaveis) {
    // The upper bound is left out: maxSorteio 2 draws 0 or 1, a one in two chance, and 4 gives one
    // in four. Drawing before the null check makes empty entries use up a number too.
    const bool mostrar = eng::Random::Range(0, maxSorteio) == 1;
    if (!o) continue;
    if (mostrar) {
      o->SetActive(true);
      if (variarRotacao) {
        eng::Vector3 e = o->transform()->eulerAngles();
        o->transform()->SetRotation(eng::Quaternion::Euler(e.x, static_cast<float>(eng::Random::Range(0, 360)), e.z));
      }
    } else {
      o->SetActive(false);
    }
  }
}

void Cenario::OnTriggerEnter(eng::Collider& other) {
  eng::GameObject* g = other.gameObject();
  if (!g || !g->CompareTag(Etiquetas::kJogador)) return;
  GameManager* gm = GameManager::GetGameManager();
  if (!gm) return;
  gm->GerarMapa();
  if (tipoDoCenario == TipoCenario::CONEXAO) StartCoroutine(gm->AtivarEfeitoDeTransicao(tipoDoCenarioPai));
}

}  // namespace game
