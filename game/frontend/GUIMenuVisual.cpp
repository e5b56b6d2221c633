#include "game/frontend/GUIMenuVisual.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosAcessorios.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/player/PlayerVisual.h"
#include "game/player/VisualDoZandorinho.h"
#include "game/progression/GameInfo.h"
#include "game/progression/Utilidades.h"
#include "game/shared/GUIRects.h"

namespace game {

using namespace eng;
using T = TipoDeParteZandorinho;

namespace {
// On the head joint: his chin, and the top of his hair (a bare head).
constexpr Vector3 kQueixoNaCabeca{0, -0.25f, 0.2f};
constexpr Vector3 kTopoDoCabelo{0, 0.23f, 0};
}  // namespace

GUIMenuVisual::Enquadramento GUIMenuVisual::EnquadramentoDe(T tipo) {
  switch (tipo) {
    case T::ROUPA:  // the whole body, the shirt above the panel
      return {{0, -0.8f, 0}, 3.9f, 6.0f, 20.0f};
    case T::OCULOS:  // close on the face
      return {{0, -0.3f, 0}, 2.0f, 3.0f, 20.0f};
    default:  // the head and whatever is on it, a tall hat whole between the wallet and the tabs
      return {{0, -0.05f, 0}, 2.6f, 4.0f, 20.0f};
  }
}

void GUIMenuVisual::PoseDoEnquadramento(T tipo, Vector3& pos, Vector3& euler) const {
  const Enquadramento e = EnquadramentoDe(tipo);
  // The character's frame: his root turns him; his face looks along the root's +x.
  Transform* cab = cabecaDoZandorinho.get();
  Transform* raiz = cab;
  while (raiz && raiz->parent()) raiz = raiz->parent();
  const Quaternion giroDoCorpo = raiz ? raiz->rotation() : Quaternion::identity();
  const Vector3 cabeca = cab ? cab->position() : Vector3{};
  Vector3 alvo = cabeca + giroDoCorpo * e.alvo;
  float distancia = e.distancia;
  // The head close-ups make room for a tall hat: pulled back only as far as its top needs to
  // stay in view, and raised only as far as his face stays above the panel.
  const Camera* cam = gameObject()->GetComponent<Camera>();
  if (cab && cam && tipo != T::ROUPA) {
    const float meiaAltura = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float topo = TopoDaCabeca();
    const float queixo = cab->localToWorldMatrix().MultiplyPoint(kQueixoNaCabeca).y;
    float dh = distancia * meiaAltura;  // half the view's height at his distance
    if ((topo - alvo.y) / dh > kTopoDoChapeuNaTela) {
      dh = std::max(dh, (topo - queixo) / (kTopoDoChapeuNaTela - kQueixoNaTelaMin));
      alvo.y = std::clamp(alvo.y, topo - kTopoDoChapeuNaTela * dh, queixo - kQueixoNaTelaMin * dh);
      distancia = dh / meiaAltura;
    }
  }
  // Facing him: the view points along his -x, turned a little to show three quarters.
  const Quaternion q = giroDoCorpo * Quaternion::Euler(e.inclinacao, -90.0f + e.giro, 0);
  pos = alvo - q * Vector3{0, 0, distancia};
  euler = q.eulerAngles();
}

float GUIMenuVisual::TopoDaCabeca() const {
  Transform* cab = cabecaDoZandorinho.get();
  if (!cab) return 0.0f;
  float topo = cab->localToWorldMatrix().MultiplyPoint(kTopoDoCabelo).y;
  // What the wardrobe shows on him (its own models stand in for the worn ones while it is open),
  // else what he wears under the head joint.
  std::vector<const GameObject*> chapeus;
  if (coberturaVisualizada && coberturaVisualizada->gameObject()->activeInHierarchy())
    chapeus.push_back(coberturaVisualizada->gameObject());
  else
    for (Transform* filho : cab->children())
      if (const auto* v = filho->gameObject()->GetComponent<VisualDoZandorinho>();
          v && v->tipo == T::COBERTURA && filho->gameObject()->activeInHierarchy())
        chapeus.push_back(filho->gameObject());
  std::vector<MeshFilter*> malhas;
  for (const GameObject* chapeu : chapeus) {
    malhas.clear();
    chapeu->GetComponentsInChildren<MeshFilter>(malhas);
    for (const MeshFilter* f : malhas) {
      if (!f->mesh()) continue;
      const Matrix4x4& m = f->transform()->localToWorldMatrix();
      const Bounds& b = f->mesh()->bounds();
      for (int i = 0; i < 8; ++i) {
        const Vector3 canto = b.center + Vector3{i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                                 i & 4 ? b.extents.z : -b.extents.z};
        topo = std::max(topo, m.MultiplyPoint(canto).y);
      }
    }
  }
  return topo;
}

void GUIMenuVisual::Awake() {
  CustomizarZandorinho::Awake();
  guiSkin = GUISkin::Load("Skins/Interface");
  guiRects = GUIRects::GetInstance();
  textos = &Textos::GetInstance();
  // The name table lives as a component on this object but is enabled only while the wardrobe is
  // open: OnEnable turns it on, Sair turns it off and OnDestroy removes it.
  auto* t = gameObject()->AddComponent<TextosAcessorios>();
  t->SetEnabled(false);
  textosAcessorios.Reset(t);
  // Icons that were assigned beforehand are kept; only the empty ones are loaded.
  if (!btCoberturas) btCoberturas = Texture::Load("GUI/coberturas");
  if (!btRoupas) btRoupas = Texture::Load("GUI/roupas");
  if (!btOculos) btOculos = Texture::Load("GUI/oculos");
  SetEnabled(false);  // waits closed until the main menu opens it
}

void GUIMenuVisual::OnEnable() {
  CustomizarZandorinho::OnEnable();
  if (textosAcessorios) textosAcessorios->SetEnabled(true);
  StartCoroutine(Configurar(), "Configurar");
}

void GUIMenuVisual::OnDestroy() {
  CustomizarZandorinho::OnDestroy();
  if (textosAcessorios) Destroy(textosAcessorios.get());
}

void GUIMenuVisual::VoarPara(T tipo) {
  Vector3 pos, euler;
  PoseDoEnquadramento(tipo, pos, euler);
  StartCoroutine(AnimarCamera(pos, euler, 1.0f), "AnimarCamera");
}

// Moves at constant speed, so the time depends on the distance: with vl at 1 the speed is 4 units
// per second and a 2-unit flight takes half a second. A vl of zero or less counts as 1.
eng::Rotina GUIMenuVisual::AnimarCamera(Vector3 _posFinal, Vector3 _rotFinal, float vl) {
  animandoCamera = true;
  Transform* tr = transform();
  const Vector3 inicio = tr->position();
  const Quaternion rotInicio = tr->rotation();
  const Quaternion rotFinal = Quaternion::Euler(_rotFinal);
  const float velocidade = vl > 0 ? 4.0f * vl : 4.0f;
  const float comprimento = Vector3::Distance(inicio, _posFinal);
  const double t0 = Time::time;
  // A flight of no length ends at once (and never divides by zero).
  if (comprimento > 1e-5f) {
    // The fraction comes from the time elapsed since t0 and not from summed steps, so the frame
    // rate does not change the duration.
    for (float f = 0; f < 1.0f; f = static_cast<float>(Time::time - t0) * velocidade / comprimento) {
      const float k = Mathf::Clamp01(f);
      tr->SetPositionAndRotation(Vector3::Lerp(inicio, _posFinal, k), Quaternion::Slerp(rotInicio, rotFinal, k));
      co_await ProximoQuadro();
    }
  }
  // The loop ends without drawing fraction 1, so the exact final pose is set here. A flight of no
  // length also comes straight here, which applies a change of rotation at once.
  tr->SetPositionAndRotation(_posFinal, rotFinal);
  animandoCamera = false;
}

eng::Rotina GUIMenuVisual::Configurar() {
  saindo = false;
  if (animacoesZandorinho) animacoesZandorinho->CrossFade("visual");
  // Saved before the first flight moves the camera, because Sair returns to this pose.
  posInicialDaCamera = transform()->position();
  anguloInicialDaCamera = transform()->rotation();
  VoarPara(T::COBERTURA);
  // This wait works only if AnimarCamera has already raised animandoCamera when the condition is
  // first tested.
  co_await EsperarAte([this] { return !animandoCamera; });
  if (saindo) co_return;  // left before the camera arrived: the worn look stays
  // The normal look is switched off only after the camera has arrived, just before the wardrobe's
  // own groups replace it.
  if (PlayerVisual* pv = PlayerVisual::GetInstance()) pv->Desativar();
  if (grupoDasCoberturas) grupoDasCoberturas->SetActive(true);
  if (grupoDosOculos) grupoDosOculos->SetActive(true);
}

// The flag is raised before anything else, so a second call ends at once and Update stops reacting
// to Back and the arrows. Fechar comes last, after the camera is back at the saved pose.
eng::Rotina GUIMenuVisual::Sair() {
  if (saindo) co_return;
  saindo = true;
  if (textosAcessorios) textosAcessorios->SetEnabled(false);
  PlayerVisual* pv = PlayerVisual::GetInstance();
  // The look is reloaded before Ativar shows it again, and the preview groups are hidden in
  // between, so the two do not overlap.
  if (pv) pv->CarregarVisual();
  if (grupoDasCoberturas) grupoDasCoberturas->SetActive(false);
  if (grupoDosOculos) grupoDosOculos->SetActive(false);
  if (pv) pv->Ativar();
  if (animacoesZandorinho) animacoesZandorinho->CrossFade("ocioso");
  StartCoroutine(AnimarCamera(posInicialDaCamera, anguloInicialDaCamera.eulerAngles(), 1.0f), "AnimarCamera");
  co_await EsperarAte([this] { return !animandoCamera; });
  Fechar();
}

void GUIMenuVisual::Update() {
  CustomizarZandorinho::Update();
  // Back waits for the camera to arrive, so two flights never pull at it; a press during the
  // flight is kept and taken when the flight ends.
  if (Input::GetButtonDown("Back") && !saindo) voltarPendente_ = true;
  if (voltarPendente_ && !saindo && !animandoCamera) {
    voltarPendente_ = false;
    if (pegandoItemGratis)
      pegandoItemGratis = false;
    else
      StartCoroutine(Sair(), "Sair");
    return;
  }
  if (animandoCamera || saindo) return;
  // The arrow keys browse the parts like "<<" and ">>".
  if (Input::GetButtonDown("Horizontal")) {
    const float h = Input::GetAxis("Horizontal");
    if (h > 0 && indiceParte < maxIndiceParte) ProximaParte();
    if (h < 0 && indiceParte > 0) ParteAnterior();
  }
  // Up and down change the tab; a gamepad's jump button presses the part's action.
  if (Input::GetButtonDown("Vertical")) TrocarAba(Input::GetAxis("Vertical") < 0 ? 1 : -1);
  if (GameInfo::UtilizandoGamepad() && Input::GetButtonDown("Jump")) AcionarParte();
}

void GUIMenuVisual::TrocarAba(int sentido) {
  const T ordem[] = {T::COBERTURA, T::ROUPA, T::OCULOS};
  int i = 0;
  while (i < 3 && ordem[i] != tipoDeParte) ++i;
  for (int passo = 1; passo < 3; ++passo) {
    const T t = ordem[((i + sentido * passo) % 3 + 3) % 3];
    if (t == T::OCULOS && CoberturaOcultaOculos()) continue;  // its tab is inactive
    TrocarSelecaoDeParte(t);
    VoarPara(t);
    return;
  }
}

void GUIMenuVisual::AcionarParte() {
  VisualDoZandorinho* v = parteVisualizada.get();
  if (!v) return;
  switch (AcaoDaParte()) {
    case Acao::VESTIR:
      UsarParte(v);
      break;
    case Acao::COMPRAR:
    case Acao::GRATIS:
      ComprarParte(v);
      break;
    default:
      break;
  }
}

// A tab takes one of three forms: a highlighted label for the current kind, a greyed label for
// glasses hidden by the headwear, or a button. Only the button can change the selection.
void GUIMenuVisual::Abas() {
  GUI::BeginGroup(Rect(304, 808, 254, 72));
  struct Aba {
    T tipo;
    float x;
    const char* nome;
  };
  for (Aba a : {Aba{T::COBERTURA, 2, "btAbaCoberturas"}, Aba{T::ROUPA, 86, "btAbaRoupas"},
                Aba{T::OCULOS, 170, "btAbaOculos"}}) {
    const Rect r(a.x, 2, 94, 100);
    if (a.tipo == tipoDeParte) {
      GUI::Label(r, "", "botaoSelecionado");
    } else if (a.tipo == T::OCULOS && CoberturaOcultaOculos()) {
      GUI::Label(r, "", "botaoInativo");
    } else {
      GUI::SetNextControlName(a.nome);
      if (GUI::Button(r, "", "botao")) {
        // Changes the parts on show first, then sends the camera; from then on OnGUI draws nothing
        // until it arrives.
        TrocarSelecaoDeParte(a.tipo);
        VoarPara(a.tipo);
      }
    }
  }
  // The icons come after the tabs so that they are painted on top of them.
  GUI::Label(Rect(22, 26, 54, 29), btCoberturas);
  GUI::Label(Rect(108, 22, 52, 41), btRoupas);
  GUI::Label(Rect(188, 20, 60, 47), btOculos);
  GUI::EndGroup();
}

void GUIMenuVisual::Painel() {
  GUI::BeginGroup(Rect(300, 880, 380, 500));
  GUI::Label(Rect(0, 0, 380, 400), "", "boxBgTransparente");
  const Rect rAnterior(22, 290, 109, 94), rProximo(256, 290, 109, 94);
  if (indiceParte >= 1) {
    GUI::SetNextControlName("btAnterior");
    if (GUI::Button(rAnterior, "<<", "botao")) ParteAnterior();
  } else {
    GUI::Label(rAnterior, "<<", "botaoInativo");
  }
  GUI::Label(Rect(116, 290, 140, 94), std::to_string(indiceParte + 1) + "/" + std::to_string(maxIndiceParte + 1),
             "textoNormalCentro");
  if (indiceParte < maxIndiceParte) {
    GUI::SetNextControlName("btProximoItem");
    if (GUI::Button(rProximo, ">>", "botao")) ProximaParte();
  } else {
    GUI::Label(rProximo, ">>", "botaoInativo");
  }
  GUI::Label(Rect(4, 126, 372, 4), "", "4x4branco");
  GUI::Label(Rect(4, 268, 372, 4), "", "4x4branco");
  if (VisualDoZandorinho* v = parteVisualizada.get()) {
    GUI::Label(Rect(15, 14, 350, 112), textosAcessorios ? textosAcessorios->GetNome(v->codigo) : v->codigo,
               "textoMedioGrandeCentro");
    const Rect rAcao(70, 150, 240, 100);
    // One decision for the button drawn here and for the gamepad's press.
    const Acao acao = AcaoDaParte();
    switch (acao) {
      case Acao::VESTINDO:
        GUI::Label(rAcao, textos->GetTexto(TextosEnum::VESTINDO), "botaoSelecionado");
        break;
      case Acao::VESTIR:
        btAtivo = "btEquipar";
        GUI::SetNextControlName("btAcao");
        if (GUI::Button(rAcao, textos->GetTexto(TextosEnum::VESTIR), "botao")) UsarParte(v);
        break;
      case Acao::SEM_MOEDAS:
        GUI::Label(rAcao, Utilidades::FormatarNumero(v->preco), "botaoDeMoedaInativo");
        break;
      case Acao::GRATIS:
      case Acao::COMPRAR: {
        btAtivo = "btComprarEquipamento";
        GUI::SetNextControlName("btAcao");
        const bool comprou = acao == Acao::GRATIS
                                 ? GUI::Button(rAcao, textos->GetTexto(TextosEnum::GRATIS), "botao")
                                 : GUI::Button(rAcao, Utilidades::FormatarNumero(v->preco), "botaoDeMoeda");
        if (comprou) ComprarParte(v);
        break;
      }
      case Acao::NENHUMA:
        break;
    }
    if (acao == Acao::SEM_MOEDAS || acao == Acao::COMPRAR || acao == Acao::GRATIS)
      GUI::Label(Rect(92, 172, 50, 50), "", "moeda");
  }
  GUI::EndGroup();
}

void GUIMenuVisual::OnGUI() {
  // Leaving early also keeps the tabs and buttons from starting a second flight.
  if (animandoCamera) return;  // nothing is drawn while the camera flies
  if (!guiRects) guiRects = GUIRects::GetInstance();
  if (!textos) textos = &Textos::GetInstance();
  GUI::matrix = guiRects->matrix;
  if (guiSkin) GUI::skin = guiSkin;
  // The coin and emerald counters are drawn before the group opens, so its offset does not shift
  // them. Without a player status the emeralds read 0.
  PlayerHUD::HUDCompacto(Moedas(), playerStatus ? playerStatus->GetEsmeraldas() : 0);
  GUI::BeginGroup(guiRects->grCustomizarCamelo);
  Abas();
  Painel();
  GUI::EndGroup();
  // The drawn back button is left out while a gamepad is in use, where Update handles Back, and
  // once leaving has begun.
  if (!GameInfo::UtilizandoGamepad() && !saindo) {
    if (BotaoVoltar(*guiRects)) StartCoroutine(Sair(), "Sair");
  }
}

}  // namespace game
