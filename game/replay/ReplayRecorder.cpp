#include "game/replay/ReplayRecorder.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Application.h"
#include "game/online/ServicoOnline.h"
#include "game/player/PlayerStatus.h"
#include "game/progression/PlayerInfo.h"
#include "game/replay/CorridaDiaria.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayStore.h"
#include "game/run/GameManager.h"
#include "game/run/GameOptions.h"
#include "game/shared/GUIRects.h"

namespace game {

extern const uint64_t kHashDoBuild;

namespace {
bool EhCenaDoJogo(const std::string& nome) {
  if (nome.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(nome[i])) != "jogo"[i]) return false;
  return true;
}
}  // namespace

uint64_t ReplayRecorder::HashDoBuild() { return kHashDoBuild; }

ReplayRecorder& ReplayRecorder::Get() {
  static ReplayRecorder r;
  return r;
}

void ReplayRecorder::Instalar(double dtFixo) {
  Get().dtFixo_ = dtFixo;
  Get().instalado_ = true;
  eng::Engine::Get().SetSceneBuildHook(&AoConstruirCena);
  eng::Application::SetNotificationTap(&AoNotificar);
  eng::FrameLoop::AddTap(&Get());
}

void ReplayRecorder::Desinstalar() {
  Get().gravando_ = false;
  Get().instalado_ = false;
  eng::Engine::Get().SetSceneBuildHook(nullptr);
  eng::Application::SetNotificationTap(nullptr);
  eng::FrameLoop::RemoveTap(&Get());
}

uint64_t ReplayRecorder::HashDaCorrida() {
  eng::Fnv1a h;
  // The objects the run's scene made, not those kept across scenes (the splash's, the
  // loading screen's): a replay checked on its own has none of them.
  for (eng::GameObject* g : eng::Engine::Get().Objects()) {
    if (g->destroying() || !g->activeInHierarchy() || g->persistent()) continue;
    // The bot is an input device: its touches are in the replay, it is not.
    if (g->name() == "AutoPlayer") continue;
    // What plays is what collides: models, their spin and the GUI are only seen.
    if (!g->GetComponent<eng::Collider>() && !g->GetComponent<eng::Rigidbody>()) continue;
    h.Add(g->name());
    const eng::Vector3 p = g->transform()->position();
    const eng::Quaternion q = g->transform()->rotation();
    const int32_t v[7] = {static_cast<int32_t>(std::lround(p.x * 1000)), static_cast<int32_t>(std::lround(p.y * 1000)),
                          static_cast<int32_t>(std::lround(p.z * 1000)), static_cast<int32_t>(std::lround(q.x * 1000)),
                          static_cast<int32_t>(std::lround(q.y * 1000)), static_cast<int32_t>(std::lround(q.z * 1000)),
                          static_cast<int32_t>(std::lround(q.w * 1000))};
    h.Add(v, sizeof v);
  }
  const uint64_t r = eng::Random::State();
  h.Add(&r, sizeof r);
  Replay x;
  Resultados(x);
  const int32_t n[5] = {x.pontos, x.distancia, x.moedas, x.esmeraldas, x.latifas};
  h.Add(n, sizeof n);
  return h.value;
}

void ReplayRecorder::Resultados(Replay& r) {
  PlayerStatus* ps = PlayerStatus::GetInstance();
  if (!ps) return;
  r.pontos = ps->CalcularPontos();
  r.distancia = static_cast<int>(std::trunc(ps->GetDistanciaPercorrida()));
  r.moedas = ps->moedasColetadas;
  r.esmeraldas = ps->esmeraldasColetadas;
  r.latifas = ps->GetLatifas();
}

void ReplayRecorder::AoConstruirCena(const std::string& nome) {
  ReplayRecorder& g = Get();
  // A run left for another scene (given up, the menu) is kept, unfinished.
  if (g.gravando_) g.Terminar(false);
  CorridaDiaria::SetAtiva(false);
  if (ReplayPlayer::Get().AoConstruirCena(nome)) return;
  if (g.suspenso_ || !EhCenaDoJogo(nome)) return;
  const bool diaria = CorridaDiaria::PegarPendente();
  if (!diaria && !GameManager::tentarDeNovo && !Options().startRun) return;
  g.Comecar(diaria);
}

void ReplayRecorder::AoNotificar(bool foco, bool valor) {
  ReplayRecorder& g = Get();
  if (!g.gravando_) return;
  EventoDeReplay e;
  e.tipo = foco ? EventoDeReplay::FOCO_APP : EventoDeReplay::PAUSA_APP;
  e.valor = valor ? 1 : 0;
  g.notificacoes_.push_back(e);
}

void ReplayRecorder::Comecar(bool diaria) {
  Replay& r = atual_;
  r = Replay{};
  r.contentHash = HashDoBuild();
  r.versaoDoJogo = PlayerInfo::kVersaoTexto;
  r.diaria = diaria;
  if (diaria) r.data = CorridaDiaria::Hoje();
  if (ServicoOnline::Get().Confirmado()) r.dono = ServicoOnline::Get().DonoDasCorridas();
  // The run's own seed, drawn now: it replays without whatever came before it. A run the online
  // boards may rank draws it from its owner tag, so the tag cannot be swapped afterwards.
  if (diaria) {
    r.seed = CorridaDiaria::Seed(r.data);
  } else if (!r.dono.empty()) {
    r.sal = eng::Random::NextU64() & 0xFFFFFFFFFFFFull;
    r.seed = ServicoOnline::SeedDoDono(r.dono, r.sal);
  } else {
    r.seed = eng::Random::NextU64() & 0xFFFFFFFFFFFFull;
  }
  eng::Random::InitState(r.seed);
  CorridaDiaria::SetAtiva(diaria);
  r.larguraTela = eng::Screen::width;
  r.alturaTela = eng::Screen::height;
  r.plataforma = static_cast<int>(eng::Application::platform());
  r.ajusteTela = GUIRects::GetInstance()->ajuste;
  const eng::ScreenInsets& a = eng::Screen::safeArea;
  r.areaSegura[0] = a.top;
  r.areaSegura[1] = a.right;
  r.areaSegura[2] = a.bottom;
  r.areaSegura[3] = a.left;
  r.dtFixo = dtFixo_;
  r.tempo = eng::Time::time;
  r.tempoSemEscala = eng::Time::unscaledTime;
  r.acumuladorFixo = eng::Time::fixedAccumulator;
  r.escalaDeTempo = eng::Time::timeScale;
  r.quadroInicial = eng::Time::frameCount;
  r.perfil = PlayerInfo::GetPlayerInfo().GerarRegistro();
  r.gravadaEm = static_cast<int64_t>(std::time(nullptr));
  r.quadros.reserve(40000);
  r.eventos.reserve(4096);
  notificacoes_.clear();
  seedAtual_ = r.seed;
  diariaAtual_ = diaria;
  gravando_ = true;
}

void ReplayRecorder::BeforeFrame(double&) {}

void ReplayRecorder::FrameInput(double dt) {
  if (!gravando_) return;
  QuadroDeReplay q;
  // A frame after a stall (a busy machine, a debugger) is kept as one second: the game never
  // steps more than a tenth of a second per frame, so the run plays back the same, and the file
  // stays one its reader takes.
  q.ticks = dtFixo_ > 0 ? 0 : std::llround(std::min(dt, 1.0) * eng::FrameLoop::kTicksPerSecond);
  q.inicio = static_cast<uint32_t>(atual_.eventos.size());
  for (const EventoDeReplay& e : notificacoes_) atual_.eventos.push_back(e);
  notificacoes_.clear();
  for (const eng::InputEvent& in : eng::Input::FrameEvents()) {
    EventoDeReplay e;
    e.entrada = in;
    atual_.eventos.push_back(e);
  }
  q.quantos = static_cast<uint32_t>(atual_.eventos.size()) - q.inicio;
  atual_.quadros.push_back(q);
}

void ReplayRecorder::AfterFrame() {
  if (!gravando_) return;
  PlayerStatus* ps = PlayerStatus::GetInstance();
  if (ps && ps->EstaMorto()) Terminar(true);
}

void ReplayRecorder::Interromper() {
  if (gravando_) Terminar(false);
}

void ReplayRecorder::Terminar(bool terminada) {
  gravando_ = false;
  Replay& r = atual_;
  r.terminada = terminada;
  Resultados(r);
  r.hashFinal = HashDaCorrida();
  if (r.diaria && terminada) CorridaDiaria::RegistrarResultado(r.data, r.pontos);
  std::string erro;
  if (!ReplayStore::Pasta().empty() && !ReplayStore::Guardar(r, erro)) eng::Log::Error("replay not kept: " + erro);
  // A finished run goes to the online boards with its replay: the service re-runs it first.
  if (terminada && ServicoOnline::Get().Configurado())
    ServicoOnline::Get().EnfileirarCorrida(r.pontos, r.distancia, r.diaria, r.Codificar());
  ultima_ = std::move(atual_);
  temUltima_ = true;
  atual_ = Replay{};
}

}  // namespace game
