/*
 * Turns a collected magnet into one held by the character, shows its remaining time and cleans up
 * when it ends. The start message enables the component, begins the attraction, then moves the
 * object under alvo and its model into the hand. From then on the atrair flag decides whether the
 * bar is drawn and time left is reported; the stop routine clears it first, then undoes the rest
 * and destroys the object.
 */
#include "game/run/Ima.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerStatus.h"
#include "game/run/RunHooks.h"
#include "game/shared/GUIRects.h"

namespace game {

namespace {
eng::GameObject* AchaPorTag(std::string_view tag) {
  for (eng::GameObject* g : eng::Engine::Get().Objects())
    if (!g->destroying() && g->activeInHierarchy() && g->CompareTag(tag)) return g;
  return nullptr;
}
}  // namespace

// The clamp keeps the result within 0 to 180 and the early return avoids dividing by zero: 3 of 12
// seconds give 3 * 180 / 12 = 45.
float Ima::LarguraBarra(float tempo, float total) {
  if (total <= 0.0f) return 0.0f;
  return eng::Mathf::Clamp(tempo, 0.0f, total) * kLarguraBarra / total;
}

// imaAtivo can still point to a magnet in its two seconds after stopping, so atrair is tested as
// well.
float Ima::TempoRestante() {
  Ima* i = imaAtivo.get();
  return i && i->atrair ? std::max(0.0f, i->tempo) : 0.0f;
}

bool Ima::ReceiveMessage(std::string_view msg) {
  if (msg == RunHooks::kIniciarIma) {
    PlayerStatus* ps = PlayerStatus::GetInstance();
    if (!ps) return false;
    SetEnabled(true);
    Iniciar(kDuracao, ps->gameObject(), gameObject());
    IrParaMao();
    ++imasColetados;
    imaAtivo = this;
    return true;
  }
  return AtrairMoedas::ReceiveMessage(msg);
}

void Ima::Start() {
  guiSkin = eng::GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  if (eng::Transform* quad = transform()->Find("Quad")) eng::Destroy(quad->gameObject());
}

void Ima::IrParaMao() {
  if (audioSrc) audioSrc->Play();
  if (meshRenderer && materialNaoRotativo) meshRenderer->SetSharedMaterial(materialNaoRotativo);
  if (alvo) {
    transform()->SetParent(alvo->transform(), false);
    transform()->SetLocalPosition({0, 0, 0});
  }
  eng::Transform* t = transform()->Find("ima");
  meshIma = t ? t->gameObject() : nullptr;
  if (meshIma)
    if (eng::GameObject* mao = AchaPorTag("MaoDoZandorinho")) {
      eng::Transform* mt = meshIma->transform();
      mt->SetParent(mao->transform(), false);
      mt->SetLocalScale({0.63f, 0.63f, 0.63f});
      mt->SetLocalPosition({-0.25f, 0.09f, 0.0f});
      mt->SetLocalRotation(eng::Quaternion::Euler(350.0f, 274.0f, 6.0f));
    }
  if (particulas) particulas->SetActive(true);
  playerStatus = alvo ? alvo->GetComponent<PlayerStatus>() : nullptr;
  if (playerStatus) playerStatus->SetTemIma(true);
}

eng::Rotina Ima::PararDeAtrairEDestruir() {
  atrair = false;
  // Once in the hand the model is no longer a child of this object, so destroying the object would
  // not remove it.
  if (meshIma) eng::Destroy(meshIma.get());
  if (particulas) particulas->SetActive(false);
  if (playerStatus) playerStatus->SetTemIma(false);
  co_await eng::Esperar(2.0f);
  eng::Destroy(gameObject());
}

void Ima::OnGUI() {
  if (!atrair) return;
  using eng::GUI;
  using eng::Rect;
  if (guiSkin) GUI::skin = guiSkin;
  if (!guiRects) guiRects = GUIRects::GetInstance();
  GUI::matrix = guiRects->matrix;
  GUI::BeginGroup(guiRects->grIma);
  GUI::Label(Rect(43, 20, 192, 40), "", "boxBgTransparente");
  // The group's width carries the time left, while the label inside keeps its full width.
  GUI::BeginGroup(Rect(47, 24, LarguraBarra(tempo, tempoTotal), 32));
  GUI::Label(Rect(0, 0, kLarguraBarra, 32), "", "barra");
  GUI::EndGroup();
  GUI::Label(Rect(0, 0, 62, 80), "", "ima");
  GUI::EndGroup();
}

}  // namespace game
