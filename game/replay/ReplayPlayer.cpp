/*
 * Feeds a recorded run back into the game frame by frame and compares the state it ends in with
 * the recorded one. Preparar arms it, the scene hook applies the recorded clocks, random state and
 * profile, and then the frame loop asks how many frames to run, takes each duration with its
 * events, and moves indice_ on. The last frame produces the verdict, and the next scene build, or
 * the end of a check, gives the player's own state back. Comparing indice_ with the frame count
 * tells playing from finished; ativo_ stays set until that restoration.
 */
#include "game/replay/ReplayPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/progression/PlayerInfo.h"
#include "game/replay/CorridaDiaria.h"
#include "game/replay/ReplayHUD.h"
#include "game/replay/ReplayRecorder.h"
#include "game/run/GameManager.h"
#include "game/shared/GUIRects.h"

namespace game {

namespace {
// Skipping to the end runs this many undrawn frames per shown one, so the window stays live.
constexpr int kQuadrosPorSalto = 600;
}  // namespace

ReplayPlayer& ReplayPlayer::Get() {
  static ReplayPlayer p;
  return p;
}

// Only arms the replay: clocks and profile stay untouched until the scene is built. The hook set
// here is the recorder's, which offers each scene to AoConstruirCena below before thinking of
// recording it.
void ReplayPlayer::Preparar(Replay r, bool janela, Origem origem) {
  r_ = std::move(r);
  res_ = Resultado{};
  janela_ = janela;
  origem_ = origem;
  volta_ = Origem::LINHA_DE_COMANDO;
  pendente_ = true;
  pular_ = fimDoLoop_ = false;
  velocidade_ = 1;
  indice_ = 0;
  ReplayRecorder::Get().SetSuspenso(true);
  eng::Engine::Get().SetSceneBuildHook(&ReplayRecorder::AoConstruirCena);
  eng::FrameLoop::AddTap(this);
}

bool ReplayPlayer::AoConstruirCena(const std::string& nome) {
  // Leaving a watched replay's scene (its score screen's buttons, Escape): the player's own
  // profile comes back before the next scene reads it.
  if (ativo_ && !pendente_) Restaurar();
  if (!pendente_) return false;
  if (nome.size() != 4 || (nome != "Jogo" && nome != "jogo")) return false;
  pendente_ = false;
  ativo_ = true;
  // Set before the scene's objects exist, so whatever they read or draw at random while being
  // built matches the recording.
  eng::Time::time = r_.tempo;
  eng::Time::unscaledTime = r_.tempoSemEscala;
  eng::Time::fixedAccumulator = r_.acumuladorFixo;
  eng::Time::timeScale = r_.escalaDeTempo;
  eng::Time::frameCount = r_.quadroInicial;
  eng::Random::InitState(r_.seed);
  // The run is played on the profile it was recorded with; nothing of it is ever saved.
  if (!isolado_) {
    // A replay opened from another's score screen arrives with isolation still on, since Restaurar
    // is skipped while one is pending. The flag keeps a single Begin for the single End.
    eng::PlayerPrefs::BeginIsolation();
    isolado_ = true;
  }
  eng::PlayerPrefs::SetString(PlayerInfo::kChave, r_.perfil);
  // The layout the taps were made on (undone with the rest of the isolation).
  eng::PlayerPrefs::SetFloat(GUIRects::kChaveAjuste, r_.ajusteTela);
  GUIRects::GetInstance()->AtualizarMatriz(r_.ajusteTela);
  PlayerInfo::Descartar();
  GameManager::SetTentarDeNovo(true);
  CorridaDiaria::SetAtiva(r_.diaria);
  if (!janela_) {
    eng::Engine::Get().SetOnlySimulating(true);
    eng::Screen::width = r_.larguraTela;
    eng::Screen::height = r_.alturaTela;
    areaAntes_ = eng::Screen::safeArea;
    eng::Screen::safeArea = {r_.areaSegura[0], r_.areaSegura[1], r_.areaSegura[2], r_.areaSegura[3]};
    trocouArea_ = true;
    GUIRects::AcompanharAreaSegura();
  }
  if (janela_) {
    eng::Input::SetDiversion(&Desvio);
    eng::Application::HoldNotifications(true);
    ReplayHUD::Criar();
  }
  return true;
}

// Rounds down to 1, 2 or 4, which lets the arrow keys double and halve freely: 8 becomes 4, and 0
// becomes 1.
void ReplayPlayer::SetVelocidade(int v) { velocidade_ = v >= 4 ? 4 : v >= 2 ? 2 : 1; }

// The batch is cut to the frames left, so it can't run past the recording: skipping at frame 700
// of 1000 asks for 300, not 600. With nothing left to play it is one frame at a time, the pace of
// the score screen.
int ReplayPlayer::FramesToRun() {
  if (!ativo_ || indice_ >= static_cast<int64_t>(r_.quadros.size())) return 1;
  const int64_t resta = static_cast<int64_t>(r_.quadros.size()) - indice_;
  if (!janela_) return static_cast<int>(std::min<int64_t>(resta, kQuadrosPorSalto));
  if (pular_) return static_cast<int>(std::min<int64_t>(resta, kQuadrosPorSalto));
  return static_cast<int>(std::min<int64_t>(resta, velocidade_));
}

void ReplayPlayer::BeforeFrame(double& dt) {
  if (!ativo_ || indice_ >= static_cast<int64_t>(r_.quadros.size())) return;
  const QuadroDeReplay& q = r_.quadros[static_cast<size_t>(indice_)];
  dt = r_.Duracao(static_cast<size_t>(indice_));
  // Events sit in one shared list, and a frame owns a half-open range of it: inicio 10 and quantos
  // 3 give events 10, 11 and 12. They go out in recorded order.
  for (uint32_t i = q.inicio; i < q.inicio + q.quantos; ++i) {
    const EventoDeReplay& e = r_.eventos[i];
    switch (e.tipo) {
      case EventoDeReplay::ENTRADA:
        eng::Input::InjectEvent(e.entrada);
        break;
      case EventoDeReplay::PAUSA_APP:
        eng::Application::ApplyPause(e.valor != 0);
        break;
      case EventoDeReplay::FOCO_APP:
        eng::Application::ApplyFocus(e.valor != 0);
        break;
      case EventoDeReplay::CONTROLES:
        eng::Input::SetGamepadCount(e.valor);
        break;
    }
  }
}

// Advances after the frame, so indice_ names the frame being played while it runs. Acabou is
// reached once, on the step to the last count; a replay left through Sair has its index already at
// the end and gets no verdict.
void ReplayPlayer::AfterFrame() {
  if (!ativo_ || indice_ >= static_cast<int64_t>(r_.quadros.size())) return;
  ++indice_;
  if (indice_ == static_cast<int64_t>(r_.quadros.size())) Acabou();
}

// Measures the end with the same two recorder functions that filled in the recording, so both
// sides are computed alike. A matching hash is not enough: the five totals must agree too.
void ReplayPlayer::Acabou() {
  res_.quadros = indice_;
  res_.terminou = true;
  res_.hashFinal = ReplayRecorder::HashDaCorrida();
  Replay x;
  ReplayRecorder::Resultados(x);
  res_.pontos = x.pontos;
  res_.distancia = x.distancia;
  res_.moedas = x.moedas;
  res_.esmeraldas = x.esmeraldas;
  res_.latifas = x.latifas;
  res_.verificado = res_.hashFinal == r_.hashFinal && x.pontos == r_.pontos && x.distancia == r_.distancia &&
                    x.moedas == r_.moedas && x.esmeraldas == r_.esmeraldas && x.latifas == r_.latifas;
  // Stops the loop through KeepRunning only for a check; a watched replay keeps its window
  // running.
  fimDoLoop_ = true;
  pular_ = false;
  if (!janela_) return;
  // The player's hands again: a finished run goes on to its score screen (still on the
  // replay's profile, never saved), a cut one has nothing more to show.
  eng::Input::SetDiversion(nullptr);
  eng::Application::HoldNotifications(false);
  if (!r_.terminada) Sair();
}

// The profile is not restored here but when the requested scene is built, so ativo_ must stay set
// until then. Moving indice_ to the end stops further recorded input in the meantime.
void ReplayPlayer::Sair() {
  if (!ativo_) return;
  eng::Input::SetDiversion(nullptr);
  eng::Application::HoldNotifications(false);
  GameManager::SetTentarDeNovo(false);
  eng::Engine::Get().LoadScene("Jogo");
  indice_ = static_cast<int64_t>(r_.quadros.size());
  fimDoLoop_ = true;
}

void ReplayPlayer::Restaurar() {
  // The scene being built now (or the menu after the score screen) takes the player back.
  if (ativo_ && janela_) volta_ = origem_;
  ativo_ = false;
  eng::Engine::Get().SetOnlySimulating(false);
  ReplayHUD::Destruir();
  eng::Input::SetDiversion(nullptr);
  eng::Application::HoldNotifications(false);
  // Isolation has to end before the stored screen adjustment is read below, or the replay's value
  // would be read instead of the player's.
  if (isolado_) {
    eng::PlayerPrefs::EndIsolation();
    isolado_ = false;
  }
  if (trocouArea_) {
    eng::Screen::safeArea = areaAntes_;
    trocouArea_ = false;
    GUIRects::AcompanharAreaSegura();
  }
  GUIRects::GetInstance()->AtualizarMatriz(GUIRects::LerAjusteArmazenado());
  PlayerInfo::Descartar();
  CorridaDiaria::SetAtiva(false);
  ReplayRecorder::Get().SetSuspenso(false);
  eng::FrameLoop::RemoveTap(this);
}

// Reading clears it, so a second call gets LINHA_DE_COMANDO and the same return is not acted on
// twice.
ReplayPlayer::Origem ReplayPlayer::TomarVolta() {
  const Origem o = volta_;
  volta_ = Origem::LINHA_DE_COMANDO;
  return o;
}

void ReplayPlayer::Desvio(const eng::InputEvent& e) {
  ReplayPlayer& p = Get();
  if (e.type == eng::InputEvent::KeyDown) {
    switch (e.key) {
      case eng::KeyCode::Escape:
      case eng::KeyCode::Backspace:
        p.Sair();
        break;
      case eng::KeyCode::RightArrow:
        p.SetVelocidade(p.velocidade_ * 2);
        break;
      case eng::KeyCode::LeftArrow:
        p.SetVelocidade(p.velocidade_ / 2);
        break;
      case eng::KeyCode::DownArrow:
      case eng::KeyCode::Return:
        p.PularParaOFim();
        break;
      default:
        break;
    }
    return;
  }
  // Only the release counts; presses and moves are dropped.
  if (e.type == eng::InputEvent::PointerUp) ReplayHUD::Toque(e.position);
}

void ReplayPlayer::Assistir(const Replay& r, Origem origem) {
  // Ignored while a replay still has frames to play, but accepted on the score screen of a
  // finished one.
  if (Get().Ativo() && Get().Quadro() < static_cast<int64_t>(Get().replay().quadros.size())) return;
  Replay copia = r;
  Get().Preparar(std::move(copia), true, origem);
  eng::Engine::Get().LoadScene("Jogo");
}

ReplayPlayer::Resultado ReplayPlayer::Verificar(const Replay& r, eng::Backend& backend) {
  ReplayPlayer& p = Get();
  p.Preparar(r, false, Origem::LINHA_DE_COMANDO);
  // Must build the scene at once: the loop below runs only if ativo_ is already set. It also ends
  // early if another scene is built, because Restaurar clears that flag.
  eng::Engine::Get().LoadSceneNow("Jogo");
  // A check draws nothing: nobody sees these frames.
  eng::Engine::Get().SetRenderSkipped(true);
  eng::Engine::Get().SetOnlySimulating(true);
  while (p.ativo_ && p.indice_ < static_cast<int64_t>(p.r_.quadros.size())) eng::FrameLoop::Step(backend, 0.0, nullptr);
  eng::Engine::Get().SetRenderSkipped(false);
  eng::Engine::Get().SetOnlySimulating(false);
  Resultado res = p.res_;
  p.Restaurar();
  return res;
}

}  // namespace game
