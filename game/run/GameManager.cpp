/*
 * Runs a match from the menu to game over and keeps camera, music and the pursuing crowd in step
 * with the runner. Iniciar lays the track and starts IniciarFaseDois, which flies the menu camera
 * to the run camera and then starts IniciarFaseTres for the status, music and speed growth. Update
 * and FixedUpdate work beside these coroutines through shared flags: suspenderAceleracao withholds
 * forward speed, afastouCamera marks the hand-over as done, and avancandoFanaticos keeps Update
 * from pushing back a crowd that is closing in. Track and pick-up calls are forwarded to pista and
 * coletaveis.
 */
#include "game/run/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/MarcosDaPartida.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatus.h"
#include "game/run/Cenario.h"
#include "game/run/ItemColetavel.h"
#include "game/run/LetreiroTransporte.h"
#include "game/run/Obstaculo.h"
#include "game/run/RunHooks.h"
#include "game/shared/CampoDeVisaoPorFormato.h"

namespace game {

using eng::Time;
using eng::Vector3;
using eng::Mathf::Lerp;

namespace {
constexpr float kYawMenuFinal = -68.5f;
constexpr float kPitchMenuFinal = 4.0f;
constexpr float kFovMenuFinal = 40.0f;
// The height on him the camera looks at halfway through its hand-over to the run camera.
constexpr float kAlturaDoOlhar = 1.2f;
constexpr float kFovPartida = 60.0f;
// Distances of the crowd behind the runner: it is hidden once back at 7 and stops closing in at 4.
constexpr float kOffsetFanaticosRecolhidos = 7.0f;
constexpr float kOffsetFanaticosPerto = 4.0f;
constexpr float kAlturaMinima = 0.0f, kAlturaReposta = 1.5f;
constexpr float kAlturaMaxima = 11.5f, kAlturaTeto = 9.0f;
constexpr int kDistanciaMusica = 400;
constexpr float kFadeMusica = 0.8f;

void Mostrar(const eng::Ref<eng::GameObject>& g, bool v) {
  if (g) g->SetActive(v);
}
}  // namespace

// Shifts the start angle by whole turns until it lies within 180 degrees of the target, so that a
// plain Lerp takes the short way. For example, 350 against a target of -68.5 is 418.5 apart, so it
// becomes -10, which is 58.5 apart.
float GameManager::YawInicialDaVarredura(float yawLido, float alvo) {
  float y = yawLido;
  while (y - alvo > 180.0f) y -= 360.0f;
  while (alvo - y > 180.0f) y += 360.0f;
  return y;
}

// Reading consumes the flag: a second call returns false until it is set again.
bool GameManager::GetAndResetTentarDeNovo() {
  bool v = tentarDeNovo;
  tentarDeNovo = false;
  return v;
}

eng::Transform* GameManager::Corpo() const { return jogador ? jogador->transform() : nullptr; }

float GameManager::DistanciaPercorrida() const { return playerStatus ? playerStatus->GetDistanciaPercorrida() : 0.0f; }

void GameManager::Awake() {
  gm = this;
  malhasMedidas_.reserve(64);  // a ride's parts, measured as it is mounted
  Instalar(this);
  cameraPrincipal = cameraPartida;
  PlayerController::Resetar();
  // Forward speed is withheld from here until IniciarFaseDois has finished the camera hand-over.
  suspenderAceleracao = true;
  if (jogador) playerStatus = jogador->GetComponent<PlayerStatus>();
  if (playerStatus) playerStatus->SetGameManager(this);
  coletaveis.Preparar();
  if (fanaticos) somFanaticos = fanaticos;
  pista.blocosInstanciados.reserve(8);
  // The heights at Awake are the baselines from which Update measures the camera's rise and the
  // runner's jump.
  if (cameraPartida) alturaCameraBase = cameraPartida->transform()->position().y;
  if (jogador) alturaDeRepouso = jogador->transform()->position().y;
  pista.obstaculosBaixos.reserve(64);
}

void GameManager::Start() {
  // The status may have been made after this controller.
  if (!playerStatus && jogador) {
    playerStatus = jogador->GetComponent<PlayerStatus>();
    if (playerStatus) playerStatus->SetGameManager(this);
  }
  if (!cameraPrincipal) cameraPrincipal = cameraPartida;
  coletaveis.Instanciar();
  if (!tentarDeNovo && musica) musica->Play();
}

void GameManager::OnDestroy() {
  // Only the controller still registered clears gm, so a late OnDestroy cannot wipe the pointer of
  // a newer one.
  if (gm == this) gm = nullptr;
  Desinstalar(this);
}

void GameManager::Bateu() { StartCoroutine(AvancarFanaticos(), "AvancarFanaticos"); }
void GameManager::Morreu() { StartCoroutine(FimDeJogo(), "FimDeJogo"); }
void GameManager::SoltarIma() { RunHooks::Broadcast(RunHooks::kPararDeAtrairEDestruir); }
void GameManager::PararMusica() {
  if (musica) musica->Stop();
}
void GameManager::TocarMusica() {
  if (musica) musica->Play();
}

void GameManager::TransporteMudou(std::string_view controlador) {
  PausaDeTransporteNovo();
  // The banner is idle on an inactive object, so it is reached through its live instance.
  // No banner in the scene: the pause ends at once instead of never.
  if (LetreiroTransporte* l = LetreiroTransporte::GetInstance())
    l->Mostrar(controlador);
  else
    FinalizaPausaDeTransporteNovo();
}

void GameManager::Iniciar() {
  if (iniciouJogo) return;  // a second touch while starting must not lay a second track
  iniciouJogo = true;
  ++partidasIniciadas;
  MarcosDaPartida::Zerar();
  // Emptied before the map is laid, so that front() below is the block this run has just made.
  pista.blocosInstanciados.clear();
  GerarMapa();
  // The first block is laid over the menu street, which stays until the run is under way: in
  // the village it takes that street's look, so the two coincide and the menu camera's flight
  // meets no house; a run begun in another stage shows its own block alone.
  if (pista.inicializado && cenarioMenu && !pista.blocosInstanciados.empty()) {
    if (indiceMapas == 0)
      StartCoroutine(ComoARuaDoMenu(pista.blocosInstanciados.front()), "ComoARuaDoMenu");
    else
      Mostrar(cenarioMenu, false);
  }
  RunHooks::Send(somFanaticos.get(), RunHooks::kTocarSomInicio);
  StartCoroutine(IniciarFaseDois(), "IniciarFaseDois");
}

// Switches the variable objects off and leaves only the first variable part showing, in two passes
// a frame apart. The block is held by a Ref and looked up again on each pass, so one that is gone
// after the wait ends the routine.
eng::Rotina GameManager::ComoARuaDoMenu(eng::Ref<eng::GameObject> bloco) {
  // Now, and again once the block's first Start has drawn its own variants.
  for (int vez = 0; vez < 2; ++vez) {
    Cenario* c = bloco ? bloco->GetComponent<Cenario>() : nullptr;
    if (!c) co_return;
    for (const auto& o : c->objetosVariaveis)
      if (o) o->SetActive(false);
    for (size_t i = 0; i < c->partesVariaveis.size(); ++i)
      if (c->partesVariaveis[i]) c->partesVariaveis[i]->SetActive(i == 0);
    if (vez == 0) co_await eng::ProximoQuadro();
  }
}

eng::Rotina GameManager::IniciarFaseDois() {
  // Taken once, so that only one of the two Stop calls runs even if the flag changes during the
  // wait.
  const bool retry = tentarDeNovo;
  if (retry && musica) musica->Stop();
  co_await eng::Esperar(0.5f);
  if (!retry && musica) musica->Stop();

  eng::Transform* cam = cameraMenu ? cameraMenu->transform() : nullptr;
  if (cam) {
    Vector3 e = cam->eulerAngles();
    const float yaw0 = YawInicialDaVarredura(e.y, kYawMenuFinal);
    const float pitch0 = YawInicialDaVarredura(e.x, kPitchMenuFinal), roll = e.z;
    const float fov0 = CampoDeVisaoPorFormato::Base(*cameraMenu);
    float t = 0.0f;
    while (t < 1.0f) {
      t += 2.0f * Time::deltaTime;
      // The camera can go away between frames, and cam is a raw pointer to its transform, so
      // cameraMenu is tested before cam is used again.
      if (!cameraMenu) break;
      float yaw = Lerp(yaw0, kYawMenuFinal, t);
      float pitch = Lerp(pitch0, kPitchMenuFinal, t);
      cam->SetRotation(eng::Quaternion::Euler(pitch, yaw, roll));
      CampoDeVisaoPorFormato::SetBase(*cameraMenu, Lerp(fov0, kFovMenuFinal, t));
      co_await eng::ProximoQuadro();
    }
  }
  co_await eng::Esperar(1.25f);
  FalasZandorinho::Pedir(jogador.get(), ModoDeFala::SemInterrupcoes, TipoDeFalaZandorinho::INICIO_PARTIDA);
  co_await eng::Esperar(0.75f);

  eng::Transform* corpo = Corpo();
  if (cameraMenu && cameraMenu->transform()) {
    cam = cameraMenu->transform();
    const Vector3 p0 = cam->position();
    const eng::Quaternion r0 = cam->rotation();
    const float fov0 = CampoDeVisaoPorFormato::Base(*cameraMenu);
    const Vector3 ej = corpo ? corpo->eulerAngles() : Vector3{};
    float t = 0.0f;
    while (t < 1.0f) {
      t += 2.0f * Time::deltaTime;
      if (!cameraMenu) break;
      // The target is read anew each frame, because Update goes on placing the run camera during
      // the flight.
      Vector3 alvoP = cameraPartida ? cameraPartida->transform()->position() : p0;
      eng::Quaternion alvoR = cameraPartida ? cameraPartida->transform()->rotation() : r0;
      // From his front to his back the camera swings round him, keeping its distance and him in
      // sight (a straight line and a plain turn between the two views passed over his head and
      // looked away at the houses across the street). Both ends are the two cameras' own.
      Vector3 p = Vector3::Lerp(p0, alvoP, t);
      eng::Quaternion r = eng::Quaternion::Slerp(r0, alvoR, t);
      if (corpo) {
        const Vector3 c = corpo->position();
        const Vector3 a = p0 - c, b = alvoP - c;
        const float raioA = std::hypot(a.x, a.z), raioB = std::hypot(b.x, b.z);
        // Closer than 0.1 on the ground plane, a bearing round him means nothing, so the straight
        // interpolation above stands.
        if (raioA > 0.1f && raioB > 0.1f) {
          // The bearing is measured from +z toward +x, hence atan2(x, z) here and sin for x, cos
          // for z when the position is rebuilt below.
          const float angA = std::atan2(a.x, a.z);
          float giro = std::atan2(b.x, b.z) - angA;
          // From a bearing of 170 degrees to one of -170 the plain difference is -340; the
          // remainder turns it into +20.
          giro = std::remainder(giro, 2.0f * eng::Mathf::PI);  // the shorter way round
          const float u = std::min(t, 1.0f);                   // the last step may pass the end
          const float ang = angA + giro * u, raio = Lerp(raioA, raioB, u);
          p = {c.x + raio * std::sin(ang), Lerp(p0.y, alvoP.y, t), c.z + raio * std::cos(ang)};
          // The weight is 0 at u = 0, 1 at u = 0.5 and 0 again at u = 1, so the look at him fades
          // in and out without disturbing either end.
          const float meio = std::sin(eng::Mathf::PI * u);
          const Vector3 paraEle = c + Vector3::up() * kAlturaDoOlhar - p;
          r = eng::Quaternion::Slerp(r, eng::Quaternion::LookRotation(paraEle), meio);
        }
      }
      cam->SetPositionAndRotation(p, r);
      if (corpo) corpo->SetRotation(eng::Quaternion::Euler(ej.x, Lerp(ej.y, 0.0f, t), ej.z));
      // Toward the run camera's view (both widen alike on a tall screen): the hand-over does
      // not jump.
      CampoDeVisaoPorFormato::SetBase(
          *cameraMenu, Lerp(fov0, cameraPartida ? CampoDeVisaoPorFormato::Base(*cameraPartida) : kFovPartida, t));
      co_await eng::ProximoQuadro();
    }
  }
  // Leaves his yaw at exactly 0 whatever the last step gave, and also when there was no menu
  // camera to run the turn. The body is fetched again because frames have passed.
  if ((corpo = Corpo())) {
    Vector3 e = corpo->eulerAngles();
    corpo->SetRotation(eng::Quaternion::Euler(e.x, 0.0f, e.z));
  }
  if (cameraPartida) cameraPartida->SetEnabled(true);
  if (cameraMenu) eng::Destroy(cameraMenu->gameObject());

  // These flags open the run: Update begins to trail destruidor, Estado can move on from
  // "starting", and FixedUpdate begins to apply velocidadeJogador.
  afastouCamera = true;
  Mostrar(poeiraFanaticos, false);
  Mostrar(meshFanaticos, false);
  suspenderAceleracao = false;
  offsetFanaticos = kOffsetFanaticosRecolhidos;
  tentarDeNovo = false;
  StartCoroutine(IniciarFaseTres(), "IniciarFaseTres");
}

eng::Rotina GameManager::IniciarFaseTres() {
  if (playerStatus) playerStatus->Iniciar();
  if (musica) {
    // Pitch goes back to 1 here, since AcelerarMusica only ever adds to it.
    musica->SetPitch(1.0f);
    musica->SetVolume(0.6f);
    musica->SetClip(musicaInGame);
    musica->SetLoop(true);
    musica->Play();
  }
  StartCoroutine(AumentarVelocidade(), "AumentarVelocidade");
  finalizouInicioPartida = true;
  // The tutorial is sent only while the "d" value is below 250; at exactly 250 it is not.
  if (tutorial && playerStatus && playerStatus->GetMelhores("d") < 250)
    tutorial->ReceiveMessage(RunHooks::kIniciarTutorial);
  co_await eng::Esperar(5.0f);
  if (cenarioMenu) eng::Destroy(cenarioMenu.get());
}

// The order matters while he is dying: the camera and the height limits are handled before the
// early return, so they still work then, while the change of stage and the crowd's retreat stop.
void GameManager::Update() {
  eng::Transform* corpo = Corpo();
  if (!corpo) return;
  Vector3 p = corpo->position();
  if (afastouCamera && destruidor) {
    eng::Transform* d = destruidor->transform();
    Vector3 dp = d->position();
    d->SetPosition({p.x - static_cast<float>(destruidorOffset), dp.y, dp.z});
  }
  if (cameraPartida) {
    eng::Transform* c = cameraPartida->transform();
    Vector3 cp = c->position();
    // The share of the gap closed per frame follows the frame time, so the easing looks alike at
    // different rates. At 60 frames a second it is about 0.154, at 30 about 0.283, which equals
    // two of the shorter steps.
    const float suave = 1.0f - std::exp(-10.0f * Time::deltaTime);
    if (cameraSegueAltura > 0.0f) {
      // Eased, so the physics steps under a jump do not shake the view.
      // The first metre is not followed: a hop or a ride's float still reads as height.
      const float alvo = cameraSegueAltura * std::max(0.0f, p.y - alturaDeRepouso - 1.0f);
      elevacaoCamera += (alvo - elevacaoCamera) * suave;
    }
    if (cameraRecuoAoCair > 0.0f || cameraSobeAoCair > 0.0f) {
      const bool caido = playerStatus && playerStatus->Morrendo() && !playerStatus->Revivendo();
      // Eases toward 1 while he lies fallen and back toward 0 once he is reviving, at 0.4 of the
      // share used for height. The two camera offsets are scaled by it, so neither jumps in.
      quedaCamera += ((caido ? 1.0f : 0.0f) - quedaCamera) * suave * 0.4f;
    }
    if (cameraSegueAltura > 0.0f || quedaCamera > 0.0f)
      cp.y = alturaCameraBase + elevacaoCamera + quedaCamera * cameraSobeAoCair;
    if (cameraSegueLado) {
      desvioCamera += (DesvioLateralDaCamera(*cameraPartida, p) - desvioCamera) * suave;
      cp.z = desvioCamera;
    }
    c->SetPosition({p.x - offSetNovaCamera - quedaCamera * cameraRecuoAoCair, cp.y, cp.z});
  }
  const bool morto = playerStatus && playerStatus->EstaMorto();
  if (!morto) {
    // He is put back well inside the range, not on its edge, so the same test does not fire again
    // next frame: below 0 he goes to 1.5, above 11.5 to 9.
    if (p.y < kAlturaMinima)
      corpo->SetPosition({p.x, kAlturaReposta, p.z});
    else if (p.y > kAlturaMaxima)
      corpo->SetPosition({p.x, kAlturaTeto, p.z});
    if (playerStatus) {
      int d = playerStatus->GetDistanciaPercorridaEmInt();
      // True at 400, 800 and so on; d > 10 rules out the start, where 0 is a multiple too. The
      // whole number can last several frames, and acelerandoMusica, held for a second by the
      // routine, stops each of them from raising the pitch.
      if (d % kDistanciaMusica == 0 && d > 10 && !acelerandoMusica) StartCoroutine(AcelerarMusica(), "AcelerarMusica");
    }
  }
  if (morto || (playerStatus && playerStatus->Morrendo())) return;

  float d = DistanciaPercorrida();
  // The cave is tested first, so it wins when the distance is past both limits.
  if (d > distanciaCaverna) {
    indiceMapas = 2;
    if (!caverna) ConfigurarCaverna();
  } else if (d > distanciaDeserto) {
    indiceMapas = 1;
  }

  // While no advance is running the crowd drops back at 7 units a second, so from an offset of 4
  // it takes about 0.43 s to reach 7 and be hidden. The active mesh is the condition, so a hidden
  // crowd is not moved.
  if (finalizouInicioPartida && meshFanaticos && meshFanaticos->activeSelf()) {
    if (offsetFanaticos < kOffsetFanaticosRecolhidos && !avancandoFanaticos)
      offsetFanaticos += kOffsetFanaticosRecolhidos * Time::deltaTime;
    if (offsetFanaticos >= kOffsetFanaticosRecolhidos && !avancandoFanaticos) {
      Mostrar(poeiraFanaticos, false);
      Mostrar(meshFanaticos, false);
    }
    p = corpo->position();
    PosicionarFanaticos(p.x - offsetFanaticos, p.z);
  }
}

// Gives the sideways position that keeps a ride's far side within margemLateralCamera of the half
// view. It is 0 when he has no ride model or the whole model fits, which lets Update ease the
// camera back to the centre.
float GameManager::DesvioLateralDaCamera(const eng::Camera& cam, const Vector3& corpo) {
  PlayerController* pc = playerStatus ? playerStatus->GetPlayerController() : nullptr;
  const eng::GameObject* modelo = pc ? pc->meshTransporte.get() : nullptr;
  if (!modelo) return 0.0f;
  if (modelo != modeloMedido_.get()) {
    // Measured once per ride, standing straight: the widest reach of its parts from the body.
    modeloMedido_.Reset(const_cast<eng::GameObject*>(modelo));
    meiaLarguraModelo_ = 0.0f;
    malhasMedidas_.clear();
    modelo->GetComponentsInChildren<eng::MeshFilter>(malhasMedidas_);
    for (const eng::MeshFilter* f : malhasMedidas_) {
      if (!f->mesh()) continue;
      const eng::Matrix4x4& m = f->transform()->localToWorldMatrix();
      const eng::Bounds& b = f->mesh()->bounds();
      for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs of the extents, so 0 to 7 visits every corner:
        // i = 5 is +x, -y, +z. Corners are taken to world space first, because a turned or scaled
        // part reaches a different z than its own box.
        const Vector3 canto = b.center + Vector3{i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                                 i & 4 ? b.extents.z : -b.extents.z};
        meiaLarguraModelo_ = std::max(meiaLarguraModelo_, std::fabs(m.MultiplyPoint(canto).z - corpo.z));
      }
    }
  }
  // Half the view's width at his depth, and how far his far side pokes out of it.
  const eng::Transform* t = cam.transform();
  const float profundidade = Vector3::Dot(corpo - t->position(), t->forward());
  // Half the vertical angle gives half the height at his depth, and the aspect turns that into
  // width: depth 10, 60 degrees and aspect 0.5 give 10 * 0.577 * 0.5, about 2.9.
  const float meiaVista = profundidade * std::tan(cam.fieldOfView * 0.5f * eng::Mathf::Deg2Rad) * cam.aspect();
  // With the body at z = -3, a reach of 1.5, a margin of 1 and a half view of 4, the excess is 0.5
  // and the result -0.5, on his side.
  const float excesso = std::fabs(corpo.z) + meiaLarguraModelo_ - margemLateralCamera * meiaVista;
  return excesso > 0.0f ? std::copysign(excesso, corpo.z) : 0.0f;
}

void GameManager::PosicionarFanaticos(float x, float z) {
  if (fanaticos) fanaticos->transform()->SetPosition({x, 0.0f, z});
}

void GameManager::FixedUpdate() {
  if (!iniciouJogo || !rBodyJogador) return;
  if (!suspenderAceleracao) {
    Vector3 v = rBodyJogador->velocity();
    // Only x is driven; y and z keep what jumps, gravity and sideways movement gave them.
    rBodyJogador->SetVelocity({velocidadeJogador, v.y, v.z});
  } else if (!(playerStatus && playerStatus->Morrendo())) {
    // A suspended runner is stopped on all axes, except while dying, when the body keeps its own
    // velocity.
    rBodyJogador->SetVelocity(Vector3::zero());
  }
}

// Loops without an end of its own. The counter advances only while acceleration is not suspended,
// so the time of a pause does not bring the next increase closer.
eng::Rotina GameManager::AumentarVelocidade() {
  contadorVelocidade = 0.0f;
  for (;;) {
    if (!suspenderAceleracao) {
      if (contadorVelocidade >= intervaloEntreAumentoDeVelocidade) {
        velocidadeJogador += incrementaVelocidade;
        contadorVelocidade = 0.0f;
      }
      contadorVelocidade += Time::deltaTime;
    }
    co_await eng::ProximoQuadro();
  }
}

eng::Rotina GameManager::AcelerarMusica() {
  acelerandoMusica = true;
  // Steps add up: after three of them the pitch is 1.03.
  if (musica) musica->SetPitch(musica->pitch() + 0.01f);
  co_await eng::Esperar(1.0f);
  acelerandoMusica = false;
}

// Ends the pause begun in TransporteMudou. Control is returned only if the status and its
// controller exist, but acceleration resumes either way, so he cannot stay held for lack of them.
void GameManager::FinalizaPausaDeTransporteNovo() {
  if (PlayerStatus* ps = PlayerStatus::GetInstance())
    if (PlayerController* pc = ps->GetPlayerController()) pc->SetControlavel(true);
  RetomarAceleracao();
}

eng::Rotina GameManager::AvancarFanaticos() {
  // A hit during an advance adds nothing, as two loops at once would close the distance at double
  // speed.
  if (avancandoFanaticos) co_return;
  Mostrar(poeiraFanaticos, true);
  Mostrar(meshFanaticos, true);
  RunHooks::Send(somFanaticos.get(), RunHooks::kTocarSomAlcancando);
  // Set before the loop, so Update follows the shrinking offset without adding to it. From 7 to 4
  // at 2 units a second takes 1.5 s.
  avancandoFanaticos = true;
  while (offsetFanaticos > kOffsetFanaticosPerto) {
    offsetFanaticos -= 2.0f * Time::deltaTime;
    co_await eng::ProximoQuadro();
  }
  avancandoFanaticos = false;
}

eng::Rotina GameManager::FimDeJogo() {
  suspenderAceleracao = true;
  ++partidasTerminadas;
  if (playerStatus) distanciaDasTerminadas += playerStatus->GetDistanciaPercorrida();
  Mostrar(poeiraFanaticos, true);
  Mostrar(meshFanaticos, true);
  if (eng::Transform* corpo = Corpo(); corpo && fanaticos) {
    Vector3 p = corpo->position();
    Vector3 f = fanaticos->transform()->position();
    f.z = p.z;
    // A crowd that was hidden may have been left far behind, so it is first brought up to its
    // offset; one already nearer stays where it is.
    if (f.x < p.x - offsetFanaticos) f.x = p.x - offsetFanaticos;
    fanaticos->transform()->SetPosition(f);
  }
  RunHooks::Send(somFanaticos.get(), RunHooks::kTocarSomFim);
  float t = 0.0f;
  const float x0 = fanaticos ? fanaticos->transform()->position().x : 0.0f;
  while (t < 1.0f) {
    t += Time::deltaTime;
    eng::Transform* corpo = Corpo();
    if (fanaticos && corpo) {
      Vector3 f = fanaticos->transform()->position();
      // The start is fixed but his position is read each frame, so the crowd still closes on him
      // if he moves during that second.
      f.x = Lerp(x0, corpo->position().x, t);
      fanaticos->transform()->SetPosition(f);
    }
    co_await eng::ProximoQuadro();
  }
  // The screen is added by name only if the factory knows it; the same answer later decides
  // whether this routine ends or waits for a restart.
  const bool temTela = eng::ComponentFactory::Has(RunHooks::kTelaDePontos);
  if (temTela) gameObject()->AddComponent(RunHooks::kTelaDePontos);
  co_await eng::Esperar(0.5f);
  FalasZandorinho::Pedir(jogador.get(), ModoDeFala::SemInterrupcoes, TipoDeFalaZandorinho::FIM_DE_JOGO);
  if (temTela) co_return;
  // Without a score screen a touch, Space or Back starts over rather than leaving the player stuck.
  eng::Log::Warning("no score screen in this build: touch or press a key to play again");
  for (;;) {
    if (eng::Input::GetMouseButtonDown(0) || eng::Input::GetButtonDown("Jump") || eng::Input::GetButtonDown("Back")) {
      eng::Engine::Get().LoadScene("Jogo");
      co_return;
    }
    co_await eng::ProximoQuadro();
  }
}

// Revivendo is asked before Morrendo because both can hold at once, as Update's fallen test allows
// for; the other order would report "dying" during a revive.
std::string_view GameManager::Estado() const {
  if (!iniciouJogo) return "idle";
  if (playerStatus) {
    if (playerStatus->EstaMorto()) return "ended";
    if (playerStatus->Revivendo()) return "reviving";
    if (playerStatus->Morrendo()) return "dying";
  }
  if (!afastouCamera) return "starting";
  return "running";
}

eng::Rotina GameManager::AtivarEfeitoDeTransicao(TipoCenario tipoCenario) {
  // Each scenery has its own track; this routine runs on the block, the fade on the controller.
  eng::AudioClip* trilha = tipoCenario == TipoCenario::CAVERNA   ? musicaCaverna
                           : tipoCenario == TipoCenario::DESERTO ? musicaDeserto
                                                                 : nullptr;
  // A scenery without a track of its own gives null, and the music playing goes on.
  if (trilha) StartCoroutine(TrocarMusica(trilha), "TrocarMusica");
  if (tipoCenario == TipoCenario::CAVERNA) {
    FalasZandorinho::Pedir(jogador.get(), ModoDeFala::SemInterrupcoes, TipoDeFalaZandorinho::RIMAR_CHEGANDO_CAVERNA);
    float t = 0.0f;
    while (t < 1.0f) {
      eng::RenderSettings::fogColor = eng::Color::Lerp(corBgDefault, corBgCaverna, t);
      // The background takes the fog's colour each frame, so distant scenery fades into it without
      // a visible edge.
      if (eng::Camera* c = GetCamera()) c->backgroundColor = eng::RenderSettings::fogColor;
      t += Time::deltaTime;
      co_await eng::ProximoQuadro();
    }
  } else if (tipoCenario == TipoCenario::DESERTO) {
    co_await eng::Esperar(1.0f);
    FalasZandorinho::Pedir(jogador.get(), ModoDeFala::SemInterrupcoes, TipoDeFalaZandorinho::RIMAR_CHEGANDO_DESERTO);
  }
}

eng::Rotina GameManager::TrocarMusica(eng::AudioClip* nova) {
  eng::AudioSource* m = musica.get();
  // If the track is already the current one it is neither faded nor restarted.
  if (!m || !nova || m->clip() == nova) co_return;
  const float volume = m->volume();
  for (float t = 0.0f; t < kFadeMusica; t += Time::deltaTime) {
    // The fade is linear from the volume found at the start: 0.6 at t = 0.4 gives 0.3. That volume
    // is put back once the clip has changed.
    m->SetVolume(volume * (1.0f - t / kFadeMusica));
    co_await eng::ProximoQuadro();
    // The source may be gone after the wait, so the raw pointer is fetched again before each use.
    if (!(m = musica.get())) co_return;
  }
  // A runner who fell meanwhile gets the new track when revived (the revive plays the source).
  const bool tocando = m->isPlaying();
  m->SetClip(nova);
  m->SetVolume(volume);
  if (tocando) m->Play();
}

// The track and the pick-ups by their run-controller names.
void GameManager::GerarMapa() { pista.GerarMapa(); }
eng::Rotina GameManager::GerarObstaculos(eng::Ref<Cenario> cenario) { return pista.GerarObstaculos(cenario); }
// The list arrives by value and is moved on, so this hop adds no copy of it.
eng::Rotina GameManager::CriarPoolDeObstaculos(std::vector<const eng::Prefab*> templates, TipoCenario tipoCenarioPai) {
  return pista.CriarPoolDeObstaculos(std::move(templates), tipoCenarioPai);
}
int GameManager::ObstaculosEmUso() const { return pista.ObstaculosEmUso(); }
// This call and the next differ only in the argument: 1 here, -3 there.
void GameManager::DestruirObstaculoAFrente() { pista.DesativarObstaculoMaisProximo(1.0f); }
void GameManager::DestruirObstaculoAbaixoOuAFrente() { pista.DesativarObstaculoMaisProximo(-3.0f); }
void GameManager::GerarMoedas(Vector3 posicaoDoCenario) { coletaveis.GerarMoedas(posicaoDoCenario); }
eng::GameObject* GameManager::ColocarMoeda(const Vector3& pos) { return coletaveis.ColocarMoeda(pos); }
void GameManager::GerarItens(eng::GameObject* coin) { coletaveis.GerarItens(coin); }
bool GameManager::SpawnItem(eng::GameObject* itemOuTemplate, const eng::Prefab* modelo, int chance, bool instanciar,
                            eng::GameObject* coin) {
  return coletaveis.SpawnItem(itemOuTemplate, modelo, chance, instanciar, coin);
}

}  // namespace game
