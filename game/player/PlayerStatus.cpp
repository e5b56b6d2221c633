/*
 * Keeps the state of one run and decides what each collision does to it. A frontal hit runs
 * Colidiu, which either takes the ride away or sets morrendo and waits; PlayerHUD watches that
 * flag and answers through SalvarJogador or NaoSalvar, and foiSalvo tells the waiting routine
 * which of the two it was. SetPlayerController swaps the movement component by class name, both
 * for rides and for the return to foot. When nobody revives the character, Morreu hands the
 * results to PlayerInfo before the run is told of the death.
 */
#include "game/player/PlayerStatus.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "game/player/Atingivel.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/InterfaceDaPartida.h"
#include "game/player/MarcosDaPartida.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHUD.h"
#include "game/player/RegrasDaPartida.h"
#include "game/progression/Opcoes.h"
#include "game/progression/Placar.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/Transporte.h"
#include "game/shared/Etiquetas.h"

namespace game {

using eng::Vector3;

namespace {
constexpr float kLimiteRetornoSemBanner = 30.0f;
// Contact normals from the solver carry noise; a component this small counts as zero.
constexpr float kToleranciaNormal = 1e-3f;
}  // namespace

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
int PlayerStatus::ArredondarPar(float v) { return static_cast<int>(std::nearbyint(v)); }

// The sums are done in 64 bits so that large counts saturate instead of overflowing. For example 3
// items, 10 coins, 2 latifas and 123.45 m give 15 + 200 + 130 + 1234 = 1579.
int PlayerStatus::Pontos(int itens, int moedasDaPartida, int latifasDaPartida, float distancia) {
  return eng::Mathf::SaturateToInt(5LL * itens + 20LL * moedasDaPartida + 65LL * latifasDaPartida +
                                   eng::Mathf::TruncToInt(10.0 * static_cast<double>(distancia)));
}

eng::Rigidbody* PlayerStatus::Corpo() const { return gameObject()->GetComponent<eng::Rigidbody>(); }
Vector3 PlayerStatus::PosicaoCorpo() const { return transform()->position(); }

void PlayerStatus::Falar(ModoDeFala modo, TipoDeFalaZandorinho fala) {
  // Until Start has set the voice object, the request goes to the character's own object.
  FalasZandorinho::Pedir(falasZandorinho ? falasZandorinho.get() : gameObject(), modo, fala);
}

void PlayerStatus::Awake() {
  instance = this;
  playerInfo = &PlayerInfo::GetPlayerInfo();
  // The first status to wake registers with the profile; one already there is left in place.
  // CarregarDados needs playerInfo, so it comes after.
  if (!playerInfo->GetPlayerStatus()) playerInfo->SetPlayerStatus(this);
  CarregarDados();
  custoParaSalvar = 1;
}

void PlayerStatus::Start() {
  // Both origins start equal, so the two distances agree until a revive moves posQueReviveu.
  posInicial = posQueReviveu = PosicaoCorpo();
  falasZandorinho = gameObject();
}

void PlayerStatus::CarregarDados() {
  if (!playerInfo) return;
  // Emeralds spent on revives stay out of a reload: with 10 in the profile and 1 spent, this gives
  // 9.
  esmeraldas = playerInfo->esmeraldas - esmeraldasDescontadas;
  moedas = playerInfo->moedas;
  maxEsmeraldas = playerInfo->GetMaxEsmeraldas();
  maxDistancia = playerInfo->GetMaxDistancia();
  maxMoedas = playerInfo->GetMaxMoedas();
  maxLatifas = playerInfo->GetMaxLatifas();
}

// The straight line from the start to the body, not the length of the path, so moves to the side
// and in height count as well.
float PlayerStatus::GetDistanciaPercorrida() const { return Vector3::Distance(posInicial, PosicaoCorpo()); }
int PlayerStatus::GetDistanciaPercorridaEmInt() const { return ArredondarPar(GetDistanciaPercorrida()); }
int PlayerStatus::GetDistanciaPercorridaSemReviver() const {
  return ArredondarPar(Vector3::Distance(posQueReviveu, PosicaoCorpo()));
}

int PlayerStatus::GetMelhores(std::string_view tipo) const {
  if (tipo == "l") return maxLatifas;
  if (tipo == "d") return maxDistancia;
  if (tipo == "m") return maxMoedas;
  if (tipo == "e") return maxEsmeraldas;
  // An unknown key reads as a record of zero.
  return 0;
}

void PlayerStatus::SetTemIma(bool vl) {
  temIma = vl;
  // The animation is chosen again so that it matches having or lacking the magnet.
  if (playerController) playerController->Animar();
}

void PlayerStatus::SetGameManager(InterfaceDaPartida* g) { gameManager = g; }
PlayerController* PlayerStatus::GetPlayerController() const { return playerController.get(); }

void PlayerStatus::Iniciar() {
  SetPlayerController(kControladorAPe, true);
  // SetPlayerController hands over control when it attaches the one on foot, so control has to be
  // taken away after the call. AtrasoInicial gives it back about two seconds later.
  if (playerController) playerController->SetControlavel(false);
  StartCoroutine(AtrasoInicial(), "AtrasoInicial");
}

eng::Rotina PlayerStatus::AtrasoInicial() {
  co_await eng::Esperar(1.0f);
  std::string nome = kControladorAPe;
  // The daily run is on foot for everyone.
  if (playerInfo && !RegrasDaPartida::corridaDiaria)
    if (auto tp = playerInfo->GetTransportePadrao(); tp && !tp->GetNomeClasseControlador().empty())
      nome = tp->GetNomeClasseControlador();
  SetPlayerController(nome, false);
  // The swap may have given control at once, and the character must stand still for one more
  // second.
  if (playerController) playerController->SetControlavel(false);
  if (playerHUD) playerHUD->SetEnabled(true);
  co_await eng::Esperar(1.0f);
  if (playerController) playerController->SetControlavel(true);
  MarcosDaPartida::ControleDado();
}

void PlayerStatus::SetPlayerController(std::string_view pc, bool destruirObstaculos) {
  if (!eng::ComponentFactory::Has(pc)) {
    // Rides come in later builds; until then a ride box keeps the character on foot.
    static std::vector<std::string> avisados;
    if (std::find(avisados.begin(), avisados.end(), pc) == avisados.end()) {
      avisados.emplace_back(pc);
      eng::Log::Warning("PlayerStatus: no movement controller named \"" + std::string(pc) + "\"; staying on foot");
    }
    // An unknown name leaves an attached controller untouched. Only a character with none at all
    // goes on to get the one on foot.
    if (playerController) return;
    pc = kControladorAPe;
    if (!eng::ComponentFactory::Has(pc)) return;
  }
  if (PlayerController* velho = playerController.get()) {
    // Off at once, so two controllers never move the body in the same frame.
    velho->SetEnabled(false);
    eng::Destroy(velho);
  }
  // The cast gives null when the named class is not a PlayerController, hence the checks below.
  playerController = dynamic_cast<PlayerController*>(gameObject()->AddComponent(pc));
  nomeControlador.assign(pc);
  // Going back on foot does not count as mounting a ride.
  if (playerController && pc != kControladorAPe) ++transportesMontados;
  if (destruirObstaculos && gameManager) gameManager->LimparObstaculoAbaixoOuAFrente();
  if (!playerController) return;
  // Near the start a ride is controllable at once, with no banner: at x = 12 control comes here,
  // while at x = 200 it waits for TransporteMudou.
  if (PosicaoCorpo().x <= kLimiteRetornoSemBanner || pc == kControladorAPe) {
    playerController->SetControlavel(true);
    return;
  }
  // The run pauses for the ride's banner and hands the control back when it ends.
  if (InterfaceDaPartida* partida = InterfaceDaPartida::Instalada()) {
    partida->TransporteMudou(pc);
  } else {
    playerController->SetControlavel(true);
  }
}

// Every hit goes through here: the report's first hit, and the phone's buzz when allowed.
void PlayerStatus::SinalizarBatida() {
  MarcosDaPartida::Bateu();
  if (playerInfo && playerInfo->GetOpcoes().GetVibrar()) eng::Device::Vibrate();
}

void PlayerStatus::OnCollisionEnter(const eng::Collision& c) {
  if (ignorarObstaculos || !c.gameObject || !c.gameObject->CompareTag(Etiquetas::kObstaculo) || c.contacts.empty())
    return;
  const eng::ContactPoint& cp = c.contacts[0];
  const Vector3 n = cp.normal;
  // The normal decides the case: (0, 1, 0) is a step on top, (0, 0, 1) a side hit and (-1, 0, 0) a
  // frontal one. An x of -0.0005 is still taken as noise.
  const bool xPositivo = n.x >= -kToleranciaNormal;
  if (n.y > kToleranciaNormal && xPositivo) {
    Falar(ModoDeFala::Educado, TipoDeFalaZandorinho::PISOU_OBSTACULO);
    return;
  }
  if (std::fabs(n.z) > kToleranciaNormal && xPositivo) {
    const Vector3 p = PosicaoCorpo();
    // The line runs 5 units against the normal, towards the obstacle: from z = 2 with a positive
    // n.z it ends at z = -3. If it meets nothing, the hit is handled as frontal.
    const Vector3 fim{p.x, p.y, n.z > 0 ? p.z - 5.0f : p.z + 5.0f};
    eng::RaycastHit hit;
    if (eng::Physics::Linecast(p, fim, hit, filtroLineCastObs, false)) {
      if (playerController) playerController->Rebater(cp.point);
      SinalizarBatida();
      Falar(ModoDeFala::Educado, TipoDeFalaZandorinho::COLISAO_HORIZONTAL);
      if (gameManager) gameManager->Bateu();
      return;
    }
  }
  // As a trigger the obstacle no longer blocks the body while the hit plays out.
  if (c.collider) c.collider->SetIsTrigger(true);
  StartCoroutine(Colidiu(c.gameObject), "Colidiu");
}

eng::Rotina PlayerStatus::Colidiu(eng::Ref<eng::GameObject> obstaculo) {
  if (morreu || !obstaculo) co_return;
  Atingivel* o = obstaculo->GetComponent<Atingivel>();
  // The obstacle itself can decline the hit, and then nothing happens to the run.
  if (!o || !o->Colidiu()) co_return;
  SinalizarBatida();
  // A ride absorbs the hit: it is lost and the run goes on, on foot. Morrer has to run before the
  // swap, because the swap destroys the ride's controller.
  if (nomeControlador != kControladorAPe) {
    Falar(ModoDeFala::Imediato, TipoDeFalaZandorinho::BATER);
    if (playerController) playerController->Morrer();
    SetPlayerController(kControladorAPe, false);
    if (gameManager) gameManager->Bateu();
    co_return;
  }
  if (temIma)
    if (InterfaceDaPartida* partida = InterfaceDaPartida::Instalada()) partida->SoltarIma();
  if (playerController) {
    playerController->SetControlavel(false);
    playerController->Morrer();
    playerController->SetEnabled(false);
  }
  Falar(ModoDeFala::Imediato, TipoDeFalaZandorinho::MORRENDO);
  // From here PlayerHUD counts down once the body is at rest, and this routine waits until the
  // flag is cleared.
  morrendo = true;
  if (gameManager) gameManager->SegurarAceleracao();
  co_await eng::Esperar(1.0f);
  if (InterfaceDaPartida* p = InterfaceDaPartida::Instalada()) p->PararMusica();
  while (morrendo) co_await eng::ProximoQuadro();
  // SalvarJogador sets foiSalvo and NaoSalvar does not. It is cleared here so that the next death
  // is judged afresh.
  if (foiSalvo)
    foiSalvo = false;
  else
    Morreu();
}

void PlayerStatus::Morreu() {
  morreu = true;
  // Results go to the profile first, so they are in place when the run hears of the death.
  ProcessarDados();
  if (playerHUD) eng::Destroy(playerHUD.get());
  if (gameManager) gameManager->Morreu();
}

int PlayerStatus::CalcularPontos() const {
  return Pontos(itensColetados, moedasColetadas, latifas, GetDistanciaPercorrida());
}

void PlayerStatus::ProcessarDados() {
  if (!playerInfo) return;
  PlayerInfo& pi = *playerInfo;
  pi.pontos = CalcularPontos();
  pi.moedas = GetMoedas();
  // Truncated here but rounded on the HUD: 99.6 m shows as 100 m and is stored as 99.
  pi.distancia = static_cast<int>(std::trunc(GetDistanciaPercorrida()));
  pi.esmeraldas = GetEsmeraldas();
  pi.moedasColetadas = moedasColetadas;
  pi.esmeraldasColetadas = esmeraldasColetadas;
  pi.latifas = latifas;
  pi.distanciaSemReviver = GetDistanciaPercorridaSemReviver();
  // The totals and the record check work on the fields filled above, and the save comes after
  // both.
  pi.CalcularTotais();
  Placar::SetPlacarFinal(pi.VerificarRecordes());
  pi.Salvar(true, false);
}

eng::Rotina PlayerStatus::SalvarJogador(bool comEsmeralda) {
  // Set together with clearing morrendo, with no wait between them, so Colidiu cannot see the end
  // of dying without the rescue.
  foiSalvo = true;
  morrendo = false;
  revivendo = true;
  posQueReviveu = PosicaoCorpo();
  ++revividas;
  if (playerHUD) playerHUD->StartCoroutine(playerHUD->EfeitoReviver(), "EfeitoReviver");
  if (comEsmeralda) {
    // The price doubles with each paid revive: 1, 2, then 4, so three cost 7. The profile share
    // may drop below zero when run emeralds pay: 0 in the profile and 1 collected become -1 + 1 =
    // 0.
    esmeraldas -= custoParaSalvar;
    esmeraldasDescontadas += custoParaSalvar;
    custoParaSalvar *= 2;
  }
  if (gameManager) gameManager->LimparObstaculoAFrente();
  eng::Rigidbody* rb = Corpo();
  // Gravity stays off during the lift and the pauses after it, or the body would fall back.
  if (rb) rb->SetUseGravity(false);
  if (playerController) {
    playerController->SetEnabled(true);
    playerController->Reviver();
  }
  if (somDeReviver)
    eng::AudioSource::PlayClipAtPoint(somDeReviver, cameraJogo ? cameraJogo->transform()->position() : PosicaoCorpo(),
                                      0.8f);
  eng::Ref<eng::GameObject> raio;
  if (raioDeReviver)
    raio = eng::Instantiate(raioDeReviver, PosicaoCorpo() + Vector3{0, 4, 0}, eng::Quaternion::identity());
  // At 2 units per second for 2 seconds the body rises about 4 units, whatever the frame rate.
  for (float t = 0.0f; t < 2.0f; t += eng::Time::deltaTime) {
    Vector3 p = PosicaoCorpo();
    transform()->SetPosition({p.x, p.y + 2.0f * eng::Time::deltaTime, p.z});
    co_await eng::ProximoQuadro();
  }
  if (raio) eng::Destroy(raio.get());
  co_await eng::Esperar(0.75f);
  eng::Ref<eng::GameObject> esfera;
  if (esferaDeReviver) {
    esfera = eng::Instantiate(esferaDeReviver, PosicaoCorpo(), eng::Quaternion::identity());
    if (esfera) esfera->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
  }
  Falar(ModoDeFala::Educado, TipoDeFalaZandorinho::REVIVER);
  co_await eng::Esperar(0.25f);
  if (esfera) eng::Destroy(esfera.get());
  // The body is looked up again because frames have passed since the first lookup. Control,
  // acceleration and music come back only now, about 3 seconds after the revive began.
  if ((rb = Corpo())) rb->SetUseGravity(true);
  if (gameManager) gameManager->RetomarAceleracao();
  if (playerController) {
    playerController->SetControlavel(true);
    playerController->Animar();
  }
  if (InterfaceDaPartida* partida = InterfaceDaPartida::Instalada()) partida->TocarMusica();
  revivendo = false;
}

}  // namespace game
