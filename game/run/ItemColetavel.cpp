/*
 * Handles the character's contact with a pickup, from the trigger to the reward and the removal.
 * The trigger filters contacts and starts a routine that checks the character's state, sets
 * coletado, plays the sound, hides the visuals and then branches on the item type. Coins,
 * emeralds, ride boxes and latifas wait out the sound and are then deactivated for reuse; a magnet
 * instead leaves its object to the component that answers the start message.
 */
#include "game/run/ItemColetavel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/MarcosDaPartida.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"
#include "game/run/EfeitosDeColeta.h"
#include "game/run/RunHooks.h"
#include "game/shared/Etiquetas.h"

namespace game {

namespace {
const eng::Vector3 kParque{0, -100, 0};
}

void ItemColetavel::Start() {
  if (tipoDoItem == TipoItem::INDEFINIDO) eng::Log::Error("Tipo do item nao foi definido");
}

// A pickup taken from the pool again is enabled through here, which undoes what its last
// collection left: the flag and the hidden visuals.
void ItemColetavel::OnEnable() {
  coletado = false;
  MostrarVisual(true);
}

void ItemColetavel::MostrarVisual(bool v) {
  if (filho) filho->SetActive(v);
  if (brilho) brilho->SetActive(v);
}

void ItemColetavel::TocarSom() {
  if (!audioSrc || audioClips.empty()) return;
  // The index is shared, so pickups in a row step through the clips: with three, 0, 1, 2, then 3
  // wraps to 0. Checking before use also covers an index left by a pickup with a longer list.
  if (indiceAudioClips >= static_cast<int>(audioClips.size()) || indiceAudioClips < 0) indiceAudioClips = 0;
  audioSrc->SetClip(audioClips[static_cast<size_t>(indiceAudioClips)]);
  ++indiceAudioClips;
  audioSrc->Play();
}

float ItemColetavel::DuracaoDoSom() const { return audioSrc && audioSrc->clip() ? audioSrc->clip()->length() : 0.0f; }

void ItemColetavel::VoltarAoPool() {
  transform()->SetPosition(kParque);
  gameObject()->SetActive(false);
}

void ItemColetavel::OnTriggerEnter(eng::Collider& other) {
  // Cheap checks first: most contacts are not the character, and no routine is needed then.
  eng::GameObject* g = other.gameObject();
  if (!g || !g->CompareTag(Etiquetas::kJogador) || coletado) return;
  StartCoroutine(Coletar(g));
}

eng::Rotina ItemColetavel::Coletar(eng::Ref<eng::GameObject> outro) {
  if (!outro || !outro->CompareTag(Etiquetas::kJogador) || coletado) co_return;
  if (!playerStatus) playerStatus = outro->GetComponent<PlayerStatus>();
  // A dying or reviving character takes nothing, and coletado stays false, so the pickup can still
  // be collected later.
  if (!playerStatus || playerStatus->Morrendo() || playerStatus->Revivendo()) co_return;
  // Set before the first wait, so another contact while the sound plays cannot credit the item
  // twice.
  coletado = true;
  MarcosDaPartida::Coletou();
  EfeitosDeColeta::Coletou(tipoDoItem, transform()->position());
  TocarSom();
  MostrarVisual(false);
  switch (tipoDoItem) {
    case TipoItem::MOEDA:
      playerStatus->AddMoeda();
      if (audioSrc) co_await eng::Esperar(DuracaoDoSom());
      VoltarAoPool();
      break;
    case TipoItem::ESMERALDA:
      ++playerStatus->itensColetados;
      playerStatus->AddEsmeralda();
      if (audioSrc) co_await eng::Esperar(DuracaoDoSom());
      // The status is tested again because it may have gone during the wait.
      if (playerStatus)
        FalasZandorinho::Pedir(playerStatus->gameObject(), ModoDeFala::Educado, TipoDeFalaZandorinho::ESMERALDAS);
      VoltarAoPool();
      break;
    case TipoItem::TRANSPORTE:
      ++playerStatus->itensColetados;
      SorteiaTransporte(*playerStatus);
      transform()->SetPosition(kParque);
      if (audioSrc) co_await eng::Esperar(DuracaoDoSom());
      gameObject()->SetActive(false);
      break;
    case TipoItem::LATIFA:
      ++playerStatus->itensColetados;
      playerStatus->AddLatifa();
      FalasZandorinho::Pedir(playerStatus->gameObject(), ModoDeFala::Imediato, TipoDeFalaZandorinho::SALVOU_LATIFA);
      if (audioSrc) co_await eng::Esperar(DuracaoDoSom());
      VoltarAoPool();
      break;
    case TipoItem::IMA: {
      ++playerStatus->itensColetados;
      // The magnet component takes over this object; without one the pickup just goes away.
      const bool assumiu = RunHooks::Send(gameObject(), RunHooks::kIniciarIma);
      DestruirSemelhantes();
      if (!assumiu) gameObject()->SetActive(false);
      // Only this component goes: the object must outlive it when the magnet has taken over.
      eng::Destroy(this);
      break;
    }
    case TipoItem::INDEFINIDO:
      break;
  }
}

void ItemColetavel::SorteiaTransporte(PlayerStatus& ps) {
  const auto daCaixa = TabelaDeTransportes::DaCaixa();
  ps.SetPlayerController(daCaixa[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(daCaixa.size())))], true);
}

void ItemColetavel::DestruirSemelhantes() {
  for (eng::GameObject* g : eng::Engine::Get().Objects()) {
    // Skipping inactive objects spares the pooled ones. A magnet already in use is spared too, as
    // its ItemColetavel was destroyed on collection.
    if (g == gameObject() || g->destroying() || !g->activeInHierarchy()) continue;
    if (ItemColetavel* o = g->GetComponent<ItemColetavel>(); o && o->tipoDoItem == tipoDoItem) eng::Destroy(g);
  }
}

eng::Rotina ItemColetavel::Destruir() {
  // The colliders go first so nothing can touch the item while its sound finishes; without an
  // audio source the object is destroyed at once.
  for (const auto& comp : gameObject()->components())
    if (auto* c = dynamic_cast<eng::Collider*>(comp.get())) eng::Destroy(c);
  if (filho) eng::Destroy(filho.get());
  if (brilho) eng::Destroy(brilho.get());
  gameObject()->SetTag(Etiquetas::kSemEtiqueta);
  if (eng::AudioSource* src = gameObject()->GetComponent<eng::AudioSource>())
    co_await eng::Esperar(src->clip() ? src->clip()->length() : 0.0f);
  eng::Destroy(gameObject());
}

}  // namespace game
