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
#include "engine/render/RenderSettings.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatus.h"
#include "game/run/Cenario.h"
#include "game/run/ItemColetavel.h"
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
constexpr float kFovPartida = 60.0f;
constexpr float kOffsetFanaticosRecolhidos = 7.0f;
constexpr float kOffsetFanaticosPerto = 4.0f;
constexpr float kAlturaMinima = 0.0f, kAlturaReposta = 1.5f;
constexpr float kAlturaMaxima = 11.5f, kAlturaTeto = 9.0f;
constexpr int kDistanciaMusica = 400;

void Mostrar(const eng::Ref<eng::GameObject>& g, bool v) {
  if (g) g->SetActive(v);
}
}  // namespace

float GameManager::YawInicialDaVarredura(float yawLido, float alvo) {
  float y = yawLido;
  while (y - alvo > 180.0f) y -= 360.0f;
  while (alvo - y > 180.0f) y += 360.0f;
  return y;
}

bool GameManager::GetAndResetTentarDeNovo() {
  bool v = tentarDeNovo;
  tentarDeNovo = false;
  return v;
}

eng::Transform* GameManager::Corpo() const { return jogador ? jogador->transform() : nullptr; }

float GameManager::DistanciaPercorrida() const { return playerStatus ? playerStatus->GetDistanciaPercorrida() : 0.0f; }

void GameManager::Awake() {
  gm = this;
  cameraPrincipal = cameraPartida;
  PlayerController::Resetar();
  suspenderAceleracao = true;
  if (jogador) playerStatus = jogador->GetComponent<PlayerStatus>();
  if (playerStatus) playerStatus->SetGameManager(this);
  trilhaSonora = musica;
  maxNumeroDeMoedas = maxMoedas * maxTrilhasDeMoedas * 5;
  indiceMoedas = 0;
  if (fanaticos) somFanaticos = fanaticos;
  blocosInstanciados.reserve(8);
  obstaculosBaixos.reserve(64);
  candidatosScratch_.reserve(static_cast<size_t>(std::max(0, maxMoedas * maxTrilhasDeMoedas)));
}

void GameManager::Start() {
  // The status may have been made after this controller.
  if (!playerStatus && jogador) {
    playerStatus = jogador->GetComponent<PlayerStatus>();
    if (playerStatus) playerStatus->SetGameManager(this);
  }
  if (!cameraPrincipal) cameraPrincipal = cameraPartida;
  Vector3 parque(0, -100, 0);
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
  if (!moedas.empty()) maxNumeroDeMoedas = static_cast<int>(moedas.size());
  if (!tentarDeNovo && musica) musica->Play();
}

void GameManager::OnDestroy() {
  if (gm == this) gm = nullptr;
}

void GameManager::Iniciar() {
  if (iniciouJogo) return;  // a second touch while starting must not lay a second track
  iniciouJogo = true;
  ++partidasIniciadas;
  blocosInstanciados.clear();
  GerarMapa();
  RunHooks::Send(somFanaticos.get(), RunHooks::kTocarSomInicio);
  StartCoroutine(IniciarFaseDois(), "IniciarFaseDois");
}

eng::Rotina GameManager::IniciarFaseDois() {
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
      if (!cameraMenu) break;
      float yaw = Lerp(yaw0, kYawMenuFinal, t);
      float pitch = Lerp(pitch0, kPitchMenuFinal, t);
      cam->SetRotation(eng::Quaternion::Euler(pitch, yaw, roll));
      CampoDeVisaoPorFormato::SetBase(*cameraMenu, Lerp(fov0, kFovMenuFinal, t));
      co_await eng::ProximoQuadro();
    }
  }
  co_await eng::Esperar(1.25f);
  RunHooks::Send(jogador.get(), RunHooks::kFalarSemInterrupcoes, "INICIO_PARTIDA");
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
      Vector3 alvoP = cameraPartida ? cameraPartida->transform()->position() : p0;
      eng::Quaternion alvoR = cameraPartida ? cameraPartida->transform()->rotation() : r0;
      cam->SetPositionAndRotation(Vector3::Lerp(p0, alvoP, t), eng::Quaternion::Slerp(r0, alvoR, t));
      if (corpo) corpo->SetRotation(eng::Quaternion::Euler(ej.x, Lerp(ej.y, 0.0f, t), ej.z));
      // Toward the run camera's view (both widen alike on a tall screen): the hand-over does
      // not jump.
      CampoDeVisaoPorFormato::SetBase(
          *cameraMenu, Lerp(fov0, cameraPartida ? CampoDeVisaoPorFormato::Base(*cameraPartida) : kFovPartida, t));
      co_await eng::ProximoQuadro();
    }
  }
  if ((corpo = Corpo())) {
    Vector3 e = corpo->eulerAngles();
    corpo->SetRotation(eng::Quaternion::Euler(e.x, 0.0f, e.z));
  }
  if (cameraPartida) cameraPartida->SetEnabled(true);
  if (cameraMenu) eng::Destroy(cameraMenu->gameObject());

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
    musica->SetPitch(1.0f);
    musica->SetVolume(0.6f);
    musica->SetClip(musicaInGame);
    musica->SetLoop(true);
    musica->Play();
  }
  StartCoroutine(AumentarVelocidade(), "AumentarVelocidade");
  finalizouInicioPartida = true;
  if (tutorial && playerStatus && playerStatus->GetMelhores("d") < 250)
    tutorial->ReceiveMessage(RunHooks::kIniciarTutorial);
  co_await eng::Esperar(5.0f);
  if (cenarioMenu) eng::Destroy(cenarioMenu.get());
}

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
    c->SetPosition({p.x - offSetNovaCamera, cp.y, cp.z});
  }
  const bool morto = playerStatus && playerStatus->EstaMorto();
  if (!morto) {
    if (p.y < kAlturaMinima)
      corpo->SetPosition({p.x, kAlturaReposta, p.z});
    else if (p.y > kAlturaMaxima)
      corpo->SetPosition({p.x, kAlturaTeto, p.z});
    if (playerStatus) {
      int d = playerStatus->GetDistanciaPercorridaEmInt();
      if (d % kDistanciaMusica == 0 && d > 10 && !acelerandoMusica) StartCoroutine(AcelerarMusica(), "AcelerarMusica");
    }
  }
  if (morto || (playerStatus && playerStatus->Morrendo())) return;

  float d = DistanciaPercorrida();
  if (d > distanciaCaverna) {
    indiceMapas = 2;
    if (!caverna) ConfigurarCaverna();
  } else if (d > distanciaDeserto) {
    indiceMapas = 1;
  }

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

void GameManager::PosicionarFanaticos(float x, float z) {
  if (fanaticos) fanaticos->transform()->SetPosition({x, 0.0f, z});
}

void GameManager::FixedUpdate() {
  if (!iniciouJogo || !rBodyJogador) return;
  if (!suspenderAceleracao) {
    Vector3 v = rBodyJogador->velocity();
    rBodyJogador->SetVelocity({velocidadeJogador, v.y, v.z});
  } else if (!(playerStatus && playerStatus->Morrendo())) {
    rBodyJogador->SetVelocity(Vector3::zero());
  }
}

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
  if (trilhaSonora) trilhaSonora->SetPitch(trilhaSonora->pitch() + 0.01f);
  co_await eng::Esperar(1.0f);
  acelerandoMusica = false;
}

void GameManager::FinalizaPausaDeTransporteNovo() {
  if (PlayerStatus* ps = PlayerStatus::GetInstance())
    if (PlayerController* pc = ps->GetPlayerController()) pc->SetControlavel(true);
  RetomarAceleracao();
}

eng::Rotina GameManager::AvancarFanaticos() {
  if (avancandoFanaticos) co_return;
  Mostrar(poeiraFanaticos, true);
  Mostrar(meshFanaticos, true);
  RunHooks::Send(somFanaticos.get(), RunHooks::kTocarSomAlcancando);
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
      f.x = Lerp(x0, corpo->position().x, t);
      fanaticos->transform()->SetPosition(f);
    }
    co_await eng::ProximoQuadro();
  }
  const bool temTela = eng::ComponentFactory::Has(RunHooks::kTelaDePontos);
  if (temTela) gameObject()->AddComponent(RunHooks::kTelaDePontos);
  co_await eng::Esperar(0.5f);
  RunHooks::Send(jogador.get(), RunHooks::kFalarSemInterrupcoes, "FIM_DE_JOGO");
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

eng::Rotina GameManager::ConfigurarRuinas() {
  ruinas = true;
  co_await eng::Esperar(10.0f);
  float fator = 0.0f;
  while (fator < 1.0f) {
    fator += 0.25f * Time::deltaTime;
    co_await eng::ProximoQuadro();
  }
}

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

}  // namespace game

// ---------------------------------------------------------------------------------------------
// Track generation

namespace game {

void GameManager::GerarMapa() {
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
      StartCoroutine(CriarPoolDeObstaculos(atual->obstaculosBaixos, atual->tipoDoCenario), "CriarPoolDeObstaculos");
    inicializado = true;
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
  if (blocosInstanciados.size() < 4) {
    bloco = eng::Instantiate(cur, posicaoProximoPedaco, id);
  } else {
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
      if (daVez && !conexao) {
        bloco = b;
      } else {
        eng::Destroy(b);
        bloco = eng::Instantiate(cur, posicaoProximoPedaco, id);
        if (Cenario* atual = Cenario::GetCenarioAtual())
          StartCoroutine(CriarPoolDeObstaculos(atual->obstaculosBaixos, atual->GetTipoDeCenario()),
                         "CriarPoolDeObstaculos");
      }
    } else {
      eng::Destroy(b);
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
  if (bloco->name().find("conexao") != std::string::npos)
    GerarMoedas(bloco->transform()->position());
  else
    StartCoroutine(GerarObstaculos(cenario), "GerarObstaculos");
  posicaoProximoPedaco.x += blocosOffset;
}

eng::Rotina GameManager::GerarObstaculos(eng::Ref<Cenario> cenario) {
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
      o->transform()->SetPosition(slot->position());
      o->gameObject()->SetActive(true);
    }
  }
  co_await eng::ProximoQuadro();
  if (cenario) GerarMoedas(cenario->transform()->position());
}

eng::Rotina GameManager::CriarPoolDeObstaculos(std::vector<const eng::Prefab*> templates, TipoCenario tipoCenarioPai) {
  if (tipoCenarioPaiObstaculos == tipoCenarioPai) co_return;
  tipoCenarioPaiObstaculos = tipoCenarioPai;
  renovandoPoolDeObstaculos = true;
  if (grupoObstaculos) {
    co_await eng::Esperar(2.0f);
    obstaculosBaixos.clear();
    if (grupoObstaculos) eng::Destroy(grupoObstaculos.get());
  }
  eng::GameObject* grupo = eng::GameObject::Create("Grupo Obstaculos");
  grupoObstaculos = grupo;
  obstaculosBaixos.clear();
  Vector3 parque(0, -200, 0);
  for (const eng::Prefab* t : templates) {
    if (!t) continue;
    for (int i = 0; i < 5; ++i) {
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

eng::Rotina GameManager::AtivarEfeitoDeTransicao(TipoCenario tipoCenario) {
  if (tipoCenario == TipoCenario::CAVERNA) {
    RunHooks::Send(jogador.get(), RunHooks::kFalarSemInterrupcoes, "RIMAR_CHEGANDO_CAVERNA");
    float t = 0.0f;
    while (t < 1.0f) {
      eng::RenderSettings::fogColor = eng::Color::Lerp(corBgDefault, corBgCaverna, t);
      if (eng::Camera* c = GetCamera()) c->backgroundColor = eng::RenderSettings::fogColor;
      t += Time::deltaTime;
      co_await eng::ProximoQuadro();
    }
  } else if (tipoCenario == TipoCenario::DESERTO) {
    co_await eng::Esperar(1.0f);
    RunHooks::Send(jogador.get(), RunHooks::kFalarSemInterrupcoes, "RIMAR_CHEGANDO_DESERTO");
  }
}

int GameManager::ObstaculosEmUso() const {
  int n = 0;
  for (const auto& r : obstaculosBaixos)
    if (r && r->gameObject()->activeSelf()) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Coins and items

eng::GameObject* GameManager::ColocarMoeda(const Vector3& pos) {
  if (moedas.empty()) return nullptr;
  if (indiceMoedas < 0 || indiceMoedas >= static_cast<int>(moedas.size())) indiceMoedas = 0;
  eng::GameObject* c = moedas[static_cast<size_t>(indiceMoedas)].get();
  indiceMoedas = indiceMoedas + 1 > maxNumeroDeMoedas - 1 ? 0 : indiceMoedas + 1;
  if (!c) return nullptr;
  c->SetActive(true);
  c->transform()->SetPosition(pos);
  return c;
}

void GameManager::GerarMoedas(Vector3 p) {
  static constexpr float kFaixas[3] = {-1.5f, 0.0f, 1.5f};
  float x = p.x;
  candidatosScratch_.clear();
  eng::GameObject* ultima = nullptr;
  bool sobreSlot = false;
  for (int trilha = 0; trilha < maxTrilhasDeMoedas; ++trilha) {
    const float z = kFaixas[eng::Random::Range(0, 3)];
    for (int i = 0; i < maxMoedas; ++i) {
      const float xi = x + distanciaEntreMoedas * static_cast<float>(i);
      eng::RaycastHit hit;
      const bool acertou = eng::Physics::Linecast({xi, 11.0f, z}, {xi, 1.0f, z}, hit, layersCheckMoeda, false);
      const bool candidata = i < maxMoedas - 1;
      if (!acertou) {
        float h = 1.0f;
        if (sobreSlot && ultima) h = (ultima->transform()->position().y + 1.0f) * 0.5f;
        eng::GameObject* c = ColocarMoeda({xi, h, z});
        if (c && candidata) candidatosScratch_.push_back(c);
        if (c) ultima = c;
        sobreSlot = false;
        continue;
      }
      eng::GameObject* g = hit.gameObject();
      Obstaculo* ob = g && g->CompareTag("Obstaculo") ? g->GetComponent<Obstaculo>() : nullptr;
      eng::Transform* slot = ob ? ob->GetSlotDeItem(z) : nullptr;
      if (!slot) continue;
      const float h = slot->position().y;
      if (!sobreSlot && ultima) {
        Vector3 up = ultima->transform()->position();
        if (up.z == z) ultima->transform()->SetPosition({up.x, (h + up.y) * 0.5f, up.z});
      }
      eng::GameObject* c = ColocarMoeda({xi, h, z});
      if (c && candidata) candidatosScratch_.push_back(c);
      if (c) ultima = c;
      sobreSlot = true;
    }
    x += distanciaEntreMoedas * static_cast<float>(maxMoedas);
  }
  if (!candidatosScratch_.empty()) {
    eng::GameObject* escolhida =
        candidatosScratch_[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidatosScratch_.size())))];
    GerarItens(escolhida);
  }
}

void GameManager::GerarItens(eng::GameObject* coin) {
  if (!coin) return;
  const float d = DistanciaPercorrida();
  const bool aPe = playerStatus && playerStatus->nomeControlador == PlayerStatus::kControladorAPe;
  if (aPe && itemInstancia && !itemInstancia->activeSelf() && d > 200.0f &&
      SpawnItem(itemInstancia.get(), nullptr, static_cast<int>(chanceTransporte), false, coin))
    return;
  if (ima && d > 100.0f && !RunHooks::Broadcast(RunHooks::kAtrairMoedasAtivo)) {
    bool imaNaPista = false;
    for (eng::GameObject* g : eng::Engine::Get().Objects()) {
      if (g->destroying() || !g->activeInHierarchy()) continue;
      if (ItemColetavel* it = g->GetComponent<ItemColetavel>(); it && it->tipoDoItem == TipoItem::IMA)
        imaNaPista = true;
    }
    if (!imaNaPista && SpawnItem(nullptr, ima, static_cast<int>(chanceIma), true, coin)) return;
  }
  if (esmeraldaInstancia && !esmeraldaInstancia->activeSelf() && d > 300.0f &&
      SpawnItem(esmeraldaInstancia.get(), nullptr, static_cast<int>(chanceEsmeralda), false, coin))
    return;
  if (latifaInstancia && !latifaInstancia->activeSelf() && d > distanciaMinimaLatifa)
    SpawnItem(latifaInstancia.get(), nullptr, static_cast<int>(chanceLatifa), false, coin);
}

bool GameManager::SpawnItem(eng::GameObject* unico, const eng::Prefab* modelo, int chance, bool instanciar,
                            eng::GameObject* coin) {
  static constexpr float kFaixas[3] = {-1.5f, 0.0f, 1.5f};
  const int r = eng::Random::Range(0, chance);
  const Vector3 cp = coin->transform()->position();
  const float x = cp.x;
  const float z = kFaixas[eng::Random::Range(0, 3)];
  if (r + 1 != chance) return false;
  eng::GameObject* pu = nullptr;
  if (instanciar) {
    pu = modelo ? eng::Instantiate(modelo, Vector3{x, 1.5f, z}, eng::Quaternion::identity()) : nullptr;
  } else if (unico) {
    pu = unico;
    pu->SetActive(true);
    pu->transform()->SetPosition({x, 1.5f, z});
  }
  if (!pu) return false;
  if (z == cp.z) {
    pu->transform()->SetPosition(cp);
    coin->SetActive(false);
    return true;
  }
  eng::RaycastHit hit;
  if (eng::Physics::Linecast({x, 10.0f, z}, {x, 0.0f, z}, hit, eng::Physics::DefaultRaycastLayers, false)) {
    eng::GameObject* g = hit.gameObject();
    if (g && g->CompareTag("Obstaculo")) {
      Obstaculo* ob = g->GetComponent<Obstaculo>();
      if (eng::Transform* slot = ob ? ob->GetSlotDeItem(z) : nullptr) {
        Vector3 pp = pu->transform()->position();
        pu->transform()->SetPosition({pp.x, slot->position().y, pp.z});
        return true;
      }
      pu->SetActive(false);
      return false;
    }
  }
  return true;
}

void GameManager::DesativarObstaculoMaisProximo(float limite) {
  eng::Transform* corpo = Corpo();
  if (!corpo) return;
  const Vector3 p = corpo->position();
  eng::GameObject* melhor = nullptr;
  float melhorD = 0.0f;
  for (eng::GameObject* g : eng::Engine::Get().Objects()) {
    if (g->destroying() || !g->activeInHierarchy() || !g->CompareTag("Obstaculo")) continue;
    const Vector3 gp = g->transform()->position();
    if (!(gp.x > p.x + limite)) continue;
    const float d = Vector3::Distance(gp, p);
    if (!melhor || d < melhorD) {
      melhor = g;
      melhorD = d;
    }
  }
  if (!melhor) return;
  if (Obstaculo* o = melhor->GetComponent<Obstaculo>())
    o->Desativar();
  else
    melhor->SetActive(false);
}

void GameManager::DestruirObstaculoAFrente() { DesativarObstaculoMaisProximo(1.0f); }
void GameManager::DestruirObstaculoAbaixoOuAFrente() { DesativarObstaculoMaisProximo(-3.0f); }

}  // namespace game
