#include "game/content/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/services/Application.h"
#include "game/content/Camadas.h"
#include "game/player/PlayerController.h"
#include "game/run/ItemColetavel.h"
#include "game/shared/ConstantesDaPista.h"
#include "game/shared/Etiquetas.h"

namespace game {

using namespace eng;

namespace {
using Pista::kFaixas;
constexpr float kAlturaDoRaio = 0.6f;
// The on-foot body stands this high; the feet clear a 1.3 high fence a tenth of a second
// into a jump.
constexpr float kAlturaDoCorpo = 1.06f;
}  // namespace

void AutoPlayer::Start() {
  if (GameObject* p = GameObject::FindWithTag(Etiquetas::kJogador)) {
    jogador_ = p->transform();
    xAnterior_ = p->transform()->position().x;
  }
}

AutoPlayer::Faixa AutoPlayer::Olhar(float x, float z) const {
  Faixa f{kLonge, 0.0f, kLonge};
  const float alcance = std::max(32.0f, velocidade_ * 2.6f);
  RaycastHit h;
  if (Physics::Raycast({x - 0.7f, kAlturaDoRaio, z}, Vector3::right(), h, alcance, Camadas::kMascaraObstaculos,
                       false)) {
    f.distancia = h.point.x - x;
    RaycastHit topo;
    if (Physics::Raycast({h.point.x + 0.35f, 9.0f, z}, Vector3::down(), topo, 9.0f, Camadas::kMascaraObstaculos, false))
      f.altura = topo.point.y;
    else
      f.altura = 2.0f;
  }
  // Something beside him whose front lies behind: its back face is still ahead of x - 0.7.
  if (Physics::Raycast({x + 2.0f, kAlturaDoRaio, z}, Vector3::left(), h, 2.7f, Camadas::kMascaraObstaculos, false)) {
    f.distancia = std::min(f.distancia, -0.5f);
    f.altura = std::max(f.altura, 3.0f);
  }
  // Coins: the first pickup-layer trigger ahead, looking past one block trigger.
  const int pickups = 1 << Camadas::kGatilhos;
  float de = x - 0.5f;
  for (int i = 0; i < 2; ++i) {
    if (!Physics::Raycast({de, 1.0f, z}, Vector3::right(), h, 30.0f, pickups, true)) break;
    GameObject* g = h.gameObject();
    // A lying magnet is the one pickup without a tag of its own.
    const bool poder = g && (g->CompareTag(Etiquetas::kEsmeralda) || g->CompareTag(Etiquetas::kCaixaSurpresa) ||
                             g->CompareTag(Etiquetas::kLatifa) ||
                             (g->CompareTag(Etiquetas::kSemEtiqueta) && g->GetComponent<ItemColetavel>()));
    if (g && (g->CompareTag(Etiquetas::kMoeda) || poder)) {
      f.moeda = h.point.x - x;
      if (poder) f.item = f.moeda;
      break;
    }
    de = h.point.x + 2.5f;
  }
  return f;
}

AutoPlayer::Decisao AutoPlayer::Decidir(const Faixa (&f)[3], int atual, float v, bool noChao) {
  Decisao d{atual, false};
  const Faixa& cur = f[atual];
  const float horizonte = v * 1.2f + 5.0f;
  const float folgaTroca = v * 0.35f + 2.5f;  // room needed in a lane to move into it
  auto livre = [&](int j, float alem) { return j >= 0 && j < 3 && f[j].distancia > alem; };

  if (cur.distancia < horizonte) {
    // Dodge to the clearest neighbour that has room, preferring coins on a tie.
    int melhor = -1;
    float melhorD = std::max(cur.distancia + 3.0f, folgaTroca);
    for (int j : {atual - 1, atual + 1}) {
      if (!livre(j, melhorD - 0.01f)) continue;
      if (melhor >= 0 && std::fabs(f[j].distancia - f[melhor].distancia) < 1.0f && f[j].moeda >= f[melhor].moeda)
        continue;
      melhor = j;
      melhorD = f[j].distancia;
    }
    const bool aTempoDeTrocar = cur.distancia > v * 0.22f + 0.9f;
    if (melhor >= 0 && aTempoDeTrocar) {
      d.faixa = melhor;
      return d;
    }
    // Blocked here and next door (a two-lane obstacle): cross toward the clear far lane
    // while there is time for two changes.
    if (cur.distancia > v * 0.5f + 2.0f)
      for (int j : {atual - 2, atual + 2}) {
        const int meio = (j + atual) / 2;
        if (livre(j, cur.distancia + 3.0f) && livre(meio, v * 0.2f + 1.5f)) {
          d.faixa = meio;
          return d;
        }
      }
    if (cur.altura < kAlturaPulavel) {
      // Jump late enough that the feet are up when the front arrives, early enough to clear it.
      const float cedo = v * 0.11f + 0.8f, tarde = v * 0.11f + 3.2f;
      d.pular = noChao && cur.distancia <= tarde && cur.distancia >= cedo;
      return d;
    }
    if (melhor >= 0) d.faixa = melhor;
    return d;
  }

  // Clear ahead: a power-up next door is worth a lane change, when that lane is clear.
  if (cur.item > 40.0f)
    for (int j : {atual - 1, atual + 1})
      if (j >= 0 && j < 3 && f[j].item < 40.0f && f[j].item > 2.0f && livre(j, f[j].item + 4.0f)) {
        d.faixa = j;
        return d;
      }
  // Then drift toward coins when the neighbour is clear for longer still.
  if (cur.moeda > 25.0f) {
    for (int j : {atual - 1, atual + 1})
      if (livre(j, horizonte + 8.0f) && f[j].moeda < 25.0f) {
        d.faixa = j;
        break;
      }
  }
  return d;
}

void AutoPlayer::Tecla(KeyCode k) {
  InputEvent e{};
  e.type = InputEvent::KeyDown;
  e.key = k;
  Input::PushEvent(e);
  soltar_ = k;
}

void AutoPlayer::Swipe(float dx) {
  passoSwipe_ = 1;
  dxSwipe_ = dx;
}

// Releases the key pressed last frame and advances a swipe by one step.
void AutoPlayer::Entregar() {
  if (soltar_ != KeyCode::None) {
    InputEvent e{};
    e.type = InputEvent::KeyUp;
    e.key = soltar_;
    Input::PushEvent(e);
    soltar_ = KeyCode::None;
  }
  if (passoSwipe_ > 0) {
    const Vector2 p0{Screen::width * 0.5f, Screen::height * 0.3f};
    const Vector2 p1 = p0 + Vector2{dxSwipe_ * Screen::width * 0.15f, 0};
    InputEvent e{};
    e.pointerId = 0;
    if (passoSwipe_ == 1) {
      e.type = InputEvent::PointerDown;
      e.position = p0;
    } else if (passoSwipe_ == 2) {
      e.type = InputEvent::PointerMove;
      e.position = p1;
    } else {
      e.type = InputEvent::PointerUp;
      e.position = p1;
    }
    Input::PushEvent(e);
    passoSwipe_ = passoSwipe_ >= 3 ? 0 : passoSwipe_ + 1;
  }
}

void AutoPlayer::Update() {
  Entregar();
  Transform* t = jogador_.get();
  if (!t) return;
  const float dt = std::max(Time::deltaTime, 1e-4f);
  tempo_ += dt;
  const Vector3 p = t->position();
  velocidade_ = Mathf::Lerp(velocidade_, (p.x - xAnterior_) / dt, 0.3f);
  const float vy = (p.y - yAnterior_) / dt;
  xAnterior_ = p.x;
  yAnterior_ = p.y;
  esperaFaixa_ -= dt;
  esperaPulo_ -= dt;

  // From the idle scene, start the run as a player would.
  if (!apertouEspaco_ && tempo_ > 1.0f && velocidade_ < 0.5f) {
    apertouEspaco_ = true;
    Tecla(KeyCode::Space);
    return;
  }
  // The run is over: play again, as a player would, and keep at it until the next run
  // starts (a score screen presses its own replay button for the bot).
  parado_ = velocidade_ < 0.5f ? parado_ + dt : 0.0f;
  esperaJogar_ -= dt;
  if (correu_ && parado_ > kFimDaPartida && esperaJogar_ <= 0.0f) {
    esperaJogar_ = kRepetirJogar;
    Tecla(KeyCode::Space);
    return;
  }
  if (velocidade_ < 2.0f) return;  // standing, dying or not started: nothing to play
  correu_ = true;

  // Which lane he is in, once a change has settled.
  for (int i = 0; i < 3; ++i)
    if (esperaFaixa_ <= 0.0f && std::fabs(p.z - kFaixas[i]) < 0.12f) faixaAlvo_ = i;

  Faixa f[3];
  for (int i = 0; i < 3; ++i) f[i] = Olhar(p.x, kFaixas[i]);
  RaycastHit chao;
  const bool apoiado = Physics::Raycast(p, Vector3::down(), chao, 1.5f, Physics::DefaultRaycastLayers, false) &&
                       !(chao.gameObject() && chao.gameObject()->CompareTag(Etiquetas::kObstaculo));
  bool noChao = apoiado && std::fabs(vy) < 0.1f && p.y < kAlturaDoCorpo + 0.3f;
  // On a ride the body floats or sits higher: the ride's own jump rule says when it may jump.
  if (!controlador_) controlador_ = t->gameObject()->GetComponent<PlayerController>();
  if (PlayerController* pc = controlador_.get(); pc && pc->meshTransporte) noChao = !pc->pular && pc->PodePularAgora();
  const Decisao d = Decidir(f, faixaAlvo_, velocidade_, noChao);
  const bool livre = soltar_ == KeyCode::None && passoSwipe_ == 0;
  if (d.faixa != faixaAlvo_ && esperaFaixa_ <= 0.0f && livre) {
    const bool esquerda = d.faixa > faixaAlvo_;  // toward +z, the runner's left
    if (f[faixaAlvo_].distancia > velocidade_ * 1.2f + 5.0f) {
      // No hurry (drifting to coins): a sideways swipe, which fires two frames later.
      Swipe(esquerda ? -1.0f : 1.0f);
      esperaFaixa_ = 0.3f;
    } else {
      Tecla(esquerda ? KeyCode::LeftArrow : KeyCode::RightArrow);
      esperaFaixa_ = 0.18f;
    }
    faixaAlvo_ = d.faixa;
  } else if (d.pular && esperaPulo_ <= 0.0f && livre) {
    Tecla(KeyCode::UpArrow);
    esperaPulo_ = 0.1f;
  }
}

}  // namespace game
