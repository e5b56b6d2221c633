#pragma once
// Plays a replay back: the run's scene is built from the replay's seed, clocks and profile,
// and each frame runs on the recorded duration and input. Checked headless it runs flat out
// and says whether the run ended in the recorded state; watched in a window it runs at 1x, 2x
// or 4x with a small HUD, or skips to the end. The player's own profile is never written.
#include <cstdint>
#include <string>

#include "engine/backend/FrameLoop.h"
#include "engine/services/Application.h"
#include "game/replay/Replay.h"

namespace game {

class ReplayPlayer : public eng::FrameTap {
 public:
  enum class Origem { LINHA_DE_COMANDO, TELA_DE_PONTOS, MENU_STATS };
  struct Resultado {
    int64_t quadros = 0;
    uint64_t hashFinal = 0;
    int pontos = 0, distancia = 0, moedas = 0, esmeraldas = 0, latifas = 0;
    bool verificado = false;
    bool terminou = false;  // every frame was played
  };

  static ReplayPlayer& Get();
  // Arms playback: the next build of the game scene starts the replay (LoadSceneNow or
  // LoadScene("Jogo") right after). `janela` false: as fast as possible, no HUD.
  void Preparar(Replay r, bool janela, Origem origem);
  // Called as a scene is built; true when it was the replay's scene.
  bool AoConstruirCena(const std::string& nome);
  bool Ativo() const { return ativo_; }
  bool Assistindo() const { return ativo_ && janela_; }
  const Replay& replay() const { return r_; }
  const Resultado& resultado() const { return res_; }
  int64_t Quadro() const { return indice_; }
  int Velocidade() const { return velocidade_; }
  void SetVelocidade(int v);
  void PularParaOFim() { pular_ = true; }
  // Leaves the replay: back to where it was opened, the profile as it was.
  void Sair();
  // Where the player was when the replay that just ended was watched, taken once by the
  // screen that comes back (the main menu reopens the stats); LINHA_DE_COMANDO when none.
  Origem TomarVolta();

  // Watches `r` in this window: the game scene is built afresh for it at the end of the frame.
  static void Assistir(const Replay& r, Origem origem);
  // Plays a whole replay in this process (the game registered, a headless backend open).
  static Resultado Verificar(const Replay& r, class eng::Backend& backend);

  int FramesToRun() override;
  void BeforeFrame(double& dt) override;
  void AfterFrame() override;
  bool KeepRunning() override { return !(fimDoLoop_ && !janela_); }

 private:
  static void Desvio(const eng::InputEvent& e);
  void Acabou();
  void Restaurar();

  Replay r_;
  Resultado res_;
  bool pendente_ = false, ativo_ = false, janela_ = false, pular_ = false, fimDoLoop_ = false;
  bool isolado_ = false;
  // A check plays on the recorded safe area; the device's own comes back afterwards.
  bool trocouArea_ = false;
  eng::ScreenInsets areaAntes_{};
  Origem origem_ = Origem::LINHA_DE_COMANDO;
  Origem volta_ = Origem::LINHA_DE_COMANDO;
  int velocidade_ = 1;
  int64_t indice_ = 0;
};

}  // namespace game
