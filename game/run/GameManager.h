#pragma once
// The run controller: the idle scene, the start sequence, the forward push and the speed
// timer, the height clamp, the camera and destroyer follow, the scenery switch, the fans,
// the end of the run. The track (PistaDaPartida) and the pick-ups (ColetaveisDaPartida) are
// its collaborators.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/InterfaceDaPartida.h"
#include "game/run/ColetaveisDaPartida.h"
#include "game/run/PistaDaPartida.h"
#include "game/run/TipoCenario.h"

namespace eng {
class Camera;
class MeshFilter;
class AudioSource;
class AudioClip;
class Rigidbody;
class Prefab;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class PlayerStatus;
class Cenario;
class Obstaculo;

class GameManager : public InterfaceDaPartida {
 public:
  // Process-wide: they survive a reload of the game scene.
  static inline eng::Ref<GameManager> gm;
  static inline eng::Ref<eng::Camera> cameraPrincipal;
  static inline bool tentarDeNovo = false;
  // Process-wide, for the report of long unattended sessions: runs begun and ended, and the
  // distance of the ended ones.
  static inline int64_t partidasIniciadas = 0;
  static inline int64_t partidasTerminadas = 0;
  static inline double distanciaDasTerminadas = 0.0;

  static GameManager* GetGameManager() { return gm.get(); }
  static eng::Camera* GetCamera() { return cameraPrincipal.get(); }
  static bool TentouDeNovo() { return tentarDeNovo; }
  static bool GetAndResetTentarDeNovo();
  static void SetTentarDeNovo(bool vl) { tentarDeNovo = vl; }
  // A recorded camera angle as the first sweep interpolates it: the reading (always in
  // [0, 360)) taken in the turn nearest the target, so the sweep never spins a whole turn.
  static float YawInicialDaVarredura(float yawLido, float alvo);

  // --- authored in the scene ---
  eng::Ref<eng::Camera> cameraPartida;
  eng::Ref<eng::Camera> cameraMenu;
  float offSetNovaCamera = 6.0f;
  // The share of the character's rise above his standing height that the run camera follows
  // (0: its height stays the scene's), so a high jump or ride stays in frame below the HUD.
  float cameraSegueAltura = 0.0f;
  // While he lies fallen (the revive prompt), the run camera eases back and up by these, so
  // the whole body shows below the prompt.
  float cameraRecuoAoCair = 0.0f;
  float cameraSobeAoCair = 0.0f;
  // A ride wider than the view leaves at a side lane (a dragon's wings) moves the run camera
  // sideways just enough to keep it whole; this share of the view's half width is the margin kept.
  bool cameraSegueLado = false;
  float margemLateralCamera = 0.88f;
  eng::Ref<eng::GameObject> cenarioMenu;
  eng::Ref<eng::GameObject> fanaticos;
  eng::Ref<eng::GameObject> poeiraFanaticos;
  eng::Ref<eng::GameObject> meshFanaticos;
  eng::Ref<eng::GameObject> destruidor;
  int destruidorOffset = 50;
  eng::Ref<eng::AudioSource> musica;
  eng::AudioClip* musicaInGame = nullptr;  // the village's run track
  eng::AudioClip* musicaDeserto = nullptr;
  eng::AudioClip* musicaCaverna = nullptr;
  eng::Ref<eng::GameObject> jogador;
  eng::Ref<eng::Rigidbody> rBodyJogador;
  float velocidadeJogador = 10.0f;
  float intervaloEntreAumentoDeVelocidade = 35.0f;
  float incrementaVelocidade = 0.5f;
  float distanciaDeserto = 3000.0f;
  float distanciaCaverna = 7500.0f;
  // The swipe tutorial component; answers RunHooks::kIniciarTutorial. Optional.
  eng::Ref<eng::Component> tutorial;

  eng::Color corBgDefault = eng::Color::Hex(0x8EC9F0);
  eng::Color corBgCaverna = eng::Color::Hex(0x1E1A2E);

  // The run's two collaborators: the blocks and obstacles, and the coins and items.
  PistaDaPartida pista{*this};
  ColetaveisDaPartida coletaveis{*this};

  // --- internal ---
  eng::Ref<PlayerStatus> playerStatus;
  eng::Ref<eng::GameObject> somFanaticos;  // the fans' sound player's object
  bool iniciouJogo = false;
  bool finalizouInicioPartida = false;
  bool afastouCamera = false;
  bool suspenderAceleracao = true;
  bool caverna = false;
  int indiceMapas = 0;
  float offsetFanaticos = 0.0f;
  bool avancandoFanaticos = false;
  bool acelerandoMusica = false;
  float contadorVelocidade = 0.0f;  // seconds of unsuspended running since the last raise
  float alturaCameraBase = 0.0f;    // the run camera's height as the scene set it
  float alturaDeRepouso = 0.0f;     // the character's height standing on the ground
  float elevacaoCamera = 0.0f;      // how far the run camera has risen above its base (smoothed)
  float quedaCamera = 0.0f;         // 0 running .. 1 framing the fallen character (smoothed)
  float desvioCamera = 0.0f;        // the run camera's sideways shift (smoothed)
  // The ride model the half width below was measured on, and that half width about the body.
  eng::Ref<eng::GameObject> modeloMedido_;
  float meiaLarguraModelo_ = 0.0f;
  std::vector<eng::MeshFilter*> malhasMedidas_;
  float DesvioLateralDaCamera(const eng::Camera& cam, const eng::Vector3& corpo);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  virtual void Iniciar();
  bool IniciouJogo() const { return iniciouJogo; }
  virtual eng::Rotina IniciarFaseDois();
  // The first block, laid where the menu street stands, takes that street's look (its first
  // variant, no props) until it is recycled.
  eng::Rotina ComoARuaDoMenu(eng::Ref<eng::GameObject> bloco);
  virtual eng::Rotina IniciarFaseTres();
  virtual eng::Rotina AcelerarMusica();
  virtual eng::Rotina AumentarVelocidade();
  virtual void SuspenderAceleracao() { suspenderAceleracao = true; }
  void RetomarAceleracao() override { suspenderAceleracao = false; }
  virtual void PausaDeTransporteNovo() { SuspenderAceleracao(); }
  virtual void FinalizaPausaDeTransporteNovo();
  virtual eng::Rotina AvancarFanaticos();
  virtual eng::Rotina FimDeJogo();

  virtual void ConfigurarCaverna() { caverna = true; }
  virtual eng::Rotina AtivarEfeitoDeTransicao(TipoCenario tipoCenario);
  // Fades the run's music out and starts the new scenery's track (none: keeps the current one).
  eng::Rotina TrocarMusica(eng::AudioClip* nova);

  // The track's and the pick-ups' work, by the names the rest of the game calls.
  void GerarMapa();
  eng::Rotina GerarObstaculos(eng::Ref<Cenario> cenario);
  eng::Rotina CriarPoolDeObstaculos(std::vector<const eng::Prefab*> templates, TipoCenario tipoCenarioPai);
  void GerarMoedas(eng::Vector3 posicaoDoCenario);
  eng::GameObject* ColocarMoeda(const eng::Vector3& pos);
  void GerarItens(eng::GameObject* coin);
  bool SpawnItem(eng::GameObject* itemOuTemplate, const eng::Prefab* modelo, int chance, bool instanciar,
                 eng::GameObject* coin);
  void DestruirObstaculoAFrente();
  void DestruirObstaculoAbaixoOuAFrente();

  // What the character reaches the run through (InterfaceDaPartida).
  void Bateu() override;
  void SegurarAceleracao() override { SuspenderAceleracao(); }
  void Morreu() override;
  void TransporteMudou(std::string_view controlador) override;
  void LimparObstaculoAFrente() override { DestruirObstaculoAFrente(); }
  void LimparObstaculoAbaixoOuAFrente() override { DestruirObstaculoAbaixoOuAFrente(); }
  void SoltarIma() override;
  void PararMusica() override;
  void TocarMusica() override;
  eng::AudioSource* Musica() const override { return musica.get(); }
  float VelocidadeDaPartida() const override { return velocidadeJogador; }
  eng::Camera* Camera() const override { return cameraPrincipal.get(); }

  // How many pool obstacles stand on the track now.
  int ObstaculosEmUso() const;
  // The run's state for the report: "idle", "starting", "running", "dying", "reviving", "ended".
  std::string_view Estado() const;

  // The character's body and the distance it ran (0 without one).
  eng::Transform* Corpo() const;
  float DistanciaPercorrida() const;

 protected:
  void PosicionarFanaticos(float x, float z);
};

}  // namespace game
