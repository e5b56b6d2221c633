/*
 * Eases sun, ambient light, fog and camera backgrounds toward the style of the stage under the
 * character. Start applies the initial sky and ambient light at once; each Update then finds the
 * current stage, moves atual_ a step toward its style and copies the result to the scene.
 */
#include "game/content/AmbienteDoEstagio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/modeling/Paleta.h"
#include "game/run/Cenario.h"
#include "game/run/GameManager.h"

namespace game {

using namespace eng;

AmbienteDoEstagio::Estilo AmbienteDoEstagio::EstiloDe(TipoCenario t) {
  switch (t) {
    case TipoCenario::DESERTO:
      return {Paleta::kHorizonteDeserto, Color(1.0f, 0.9f, 0.72f), 1.1f, Color(0.72f, 0.62f, 0.52f)};
    case TipoCenario::CAVERNA:
      return {Paleta::kFundoCaverna, Color(0.75f, 0.7f, 0.95f), 0.6f, Color(0.36f, 0.33f, 0.48f)};
    default:
      return {Paleta::kCeuVilarejo, Color(1.0f, 0.96f, 0.88f), 1.0f, Color(0.62f, 0.63f, 0.68f)};
  }
}

void AmbienteDoEstagio::Start() {
  atual_ = EstiloDe(estagioInicial);
  RenderSettings::fogColor = atual_.ceu;
  RenderSettings::ambientLight = atual_.ambiente;
  if (GameManager* gm = gameManager.get()) {
    if (Camera* c = gm->cameraPartida.get()) c->backgroundColor = atual_.ceu;
    if (Camera* c = gm->cameraMenu.get()) c->backgroundColor = atual_.ceu;
  }
  if (Light* l = sol.get()) {
    // The scene's own sun angle is saved before the menu's replaces it; Update turns back to it
    // once the run starts.
    solDaPartida_ = l->transform()->rotation();
    l->transform()->SetRotation(solDoMenu);
  }
}

// Picks the block with the greatest x not beyond the given one, whatever the list order. With
// blocks at 0, 50 and 100 and x = 70, the one at 50 wins. With none behind x, the initial stage
// stands.
TipoCenario AmbienteDoEstagio::EstagioEm(float x) const {
  GameManager* gm = gameManager.get();
  if (!gm) return estagioInicial;
  TipoCenario tipo = estagioInicial;
  float melhor = -1e30f;
  for (const auto& b : gm->pista.blocosInstanciados) {
    GameObject* g = b.get();
    if (!g) continue;
    const float bx = g->transform()->position().x;
    if (bx > x || bx < melhor) continue;
    melhor = bx;
    if (Cenario* c = g->GetComponent<Cenario>()) {
      // A connection block still looks like the stage it leaves until its far half.
      tipo = c->GetTipoDeCenario();
    }
  }
  return tipo;
}

void AmbienteDoEstagio::Update() {
  GameManager* gm = gameManager.get();
  if (!gm || !gm->jogador) return;
  const TipoCenario tipo = EstagioEm(gm->jogador->transform()->position().x);
  const Estilo alvo = EstiloDe(tipo);
  // At 0.02 s a frame and a 2 s transition k is 0.03, leaving about 5% of the gap after 2 s. The
  // floor prevents division by zero, and the clamp stops a long frame overshooting.
  const float k = Mathf::Clamp01(Time::deltaTime / std::max(0.05f, segundosDeTransicao) * 3.0f);
  atual_.luz = Color::Lerp(atual_.luz, alvo.luz, k);
  atual_.intensidade = Mathf::Lerp(atual_.intensidade, alvo.intensidade, k);
  atual_.ambiente = Color::Lerp(atual_.ambiente, alvo.ambiente, k);
  if (Light* l = sol.get()) {
    l->color = atual_.luz;
    l->intensity = atual_.intensidade;
    const Quaternion alvoSol = gm->IniciouJogo() ? solDaPartida_ : solDoMenu;
    l->transform()->SetRotation(Quaternion::Slerp(l->transform()->rotation(), alvoSol, k));
  }
  RenderSettings::ambientLight = atual_.ambiente;
  // Returning here leaves atual_.ceu at its last value, so the sky blend resumes from there after
  // the cave.
  if (tipo == TipoCenario::CAVERNA || gm->caverna) return;  // the run controller fades the cave's fog
  atual_.ceu = Color::Lerp(atual_.ceu, alvo.ceu, k);
  RenderSettings::fogColor = atual_.ceu;
  gm->corBgDefault = atual_.ceu;  // so the cave fade starts from the sky we are under
  if (Camera* c = gm->cameraPartida.get()) c->backgroundColor = atual_.ceu;
  if (Camera* c = gm->cameraMenu.get()) c->backgroundColor = atual_.ceu;
}

}  // namespace game
