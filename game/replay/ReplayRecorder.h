#pragma once
// Records every run as a replay: it starts as the game scene is built for a run (drawing the
// run's own seed), keeps each frame's duration and input, and stores the replay when the run
// ends, or, marked unfinished, when it is cut short.
#include <cstdint>
#include <string>

#include "engine/backend/FrameLoop.h"
#include "game/replay/Replay.h"

namespace game {

class ReplayRecorder : public eng::FrameTap {
 public:
  // Hooks the recorder into the engine; `dtFixo` is the loop's fixed frame time (0: measured).
  static void Instalar(double dtFixo);
  static void Desinstalar();
  // The scene-build hook: finishes or starts a recording, or starts an armed replay.
  static void AoConstruirCena(const std::string& nome);
  static ReplayRecorder& Get();
  // The fingerprint of this build's code and data.
  static uint64_t HashDoBuild();
  // A hash of the run's state: the game scene's objects, the generator and the counters.
  static uint64_t HashDaCorrida();
  // The run's results as the status holds them now.
  static void Resultados(Replay& r);

  bool Gravando() const { return gravando_; }
  bool Instalado() const { return instalado_; }
  // The last stored run (the score screen's Watch), and the seed of the current one.
  const Replay& Ultima() const { return ultima_; }
  bool TemUltima() const { return temUltima_; }
  uint64_t SeedAtual() const { return seedAtual_; }
  bool DiariaAtual() const { return diariaAtual_; }
  // While a replay is watched nothing is recorded.
  void SetSuspenso(bool v) { suspenso_ = v; }

  void FrameInput(double dt) override;
  void AfterFrame() override;
  void BeforeFrame(double& dt) override;

  // Finishes and stores the run in progress as unfinished (the game is quitting).
  void Interromper();

 private:
  static void AoNotificar(bool foco, bool valor);
  void Comecar(bool diaria);
  void Terminar(bool terminada);

  Replay atual_;
  Replay ultima_;
  bool temUltima_ = false;
  bool gravando_ = false;
  bool instalado_ = false;
  bool suspenso_ = false;
  uint64_t seedAtual_ = 0;
  bool diariaAtual_ = false;
  double dtFixo_ = 0.0;
  std::vector<EventoDeReplay> notificacoes_;
};

}  // namespace game
