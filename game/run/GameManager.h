#pragma once
// The run controller: the idle scene, the start sequence, the forward push and the speed
// timer, the height clamp, the camera and destroyer follow, the scenery switch, the fans,
// the end of the run; plus the track blocks, the obstacle pool and the coin and item layout.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/player/InterfaceDaPartida.h"
#include "game/run/TipoCenario.h"

namespace eng {
class Camera;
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
  eng::Ref<eng::GameObject> cenarioMenu;
  eng::Ref<eng::GameObject> fanaticos;
  eng::Ref<eng::GameObject> poeiraFanaticos;
  eng::Ref<eng::GameObject> meshFanaticos;
  eng::Ref<eng::GameObject> destruidor;
  int destruidorOffset = 50;
  eng::Ref<eng::AudioSource> musica;
  eng::AudioClip* musicaInGame = nullptr;
  eng::Ref<eng::GameObject> jogador;
  eng::Ref<eng::Rigidbody> rBodyJogador;
  float velocidadeJogador = 10.0f;
  float intervaloEntreAumentoDeVelocidade = 35.0f;
  float incrementaVelocidade = 0.5f;
  float distanciaDeserto = 3000.0f;
  float distanciaCaverna = 7500.0f;
  float distanciaRuinas = 9500.0f;
  // The swipe tutorial component; answers RunHooks::kIniciarTutorial. Optional.
  eng::Ref<eng::Component> tutorial;

  // --- track generation ---
  std::vector<const eng::Prefab*> pedacosDeMapa;   // per stage: 0 village, 1 desert, 2 cave
  std::vector<const eng::Prefab*> conexoesDeMapa;  // index k-1 leads into stage k
  eng::Vector3 posicaoProximoPedaco{0, 0, 0};
  float blocosOffset = 10.0f;
  std::vector<eng::Ref<eng::GameObject>> blocosInstanciados;  // oldest first
  eng::Ref<eng::GameObject> pedacoAnterior;
  bool inicializado = false;
  std::vector<eng::Ref<Obstaculo>> obstaculosBaixos;  // the obstacle pool
  eng::Ref<eng::GameObject> grupoObstaculos;
  TipoCenario tipoCenarioPaiObstaculos = TipoCenario::INDEFINIDO;
  bool renovandoPoolDeObstaculos = false;
  eng::Color corBgDefault = eng::Color::Hex(0x8EC9F0);
  eng::Color corBgCaverna = eng::Color::Hex(0x1E1A2E);

  // --- coin and item placement ---
  int maxMoedas = 15;
  int maxTrilhasDeMoedas = 3;
  float distanciaEntreMoedas = 5.0f;
  const eng::Prefab* moeda = nullptr;
  const eng::Prefab* esmeralda = nullptr;  // template; the live instance is esmeraldaInstancia
  const eng::Prefab* item = nullptr;       // template; the live instance is itemInstancia
  const eng::Prefab* ima = nullptr;
  int layersCheckMoeda = ~0;  // layer mask of the coin line casts
  float chanceTransporte = 5.0f;
  float chanceIma = 5.0f;
  float chanceEsmeralda = 5.0f;
  eng::Ref<eng::GameObject> esmeraldaInstancia;
  // A latifa in need: one reusable instance, offered at low odds once the run is under way.
  const eng::Prefab* latifa = nullptr;
  float chanceLatifa = 4.0f;
  float distanciaMinimaLatifa = 500.0f;
  eng::Ref<eng::GameObject> latifaInstancia;
  eng::Ref<eng::GameObject> itemInstancia;
  std::vector<eng::Ref<eng::GameObject>> moedas;  // the coin ring
  int maxNumeroDeMoedas = 0;
  int indiceMoedas = 0;

  // --- internal ---
  eng::Ref<PlayerStatus> playerStatus;
  eng::Ref<eng::GameObject> somFanaticos;  // the fans' sound player's object
  bool iniciouJogo = false;
  bool finalizouInicioPartida = false;
  bool afastouCamera = false;
  bool suspenderAceleracao = true;
  bool caverna = false;
  bool ruinas = false;
  int indiceMapas = 0;
  float offsetFanaticos = 0.0f;
  bool avancandoFanaticos = false;
  bool acelerandoMusica = false;
  float contadorVelocidade = 0.0f;  // seconds of unsuspended running since the last raise
  int blocosColocados = 0;          // placements since the run began (report)

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  virtual void Iniciar();
  bool IniciouJogo() const { return iniciouJogo; }
  virtual eng::Rotina IniciarFaseDois();
  virtual eng::Rotina IniciarFaseTres();
  virtual eng::Rotina AcelerarMusica();
  virtual eng::Rotina AumentarVelocidade();
  virtual void SuspenderAceleracao() { suspenderAceleracao = true; }
  void RetomarAceleracao() override { suspenderAceleracao = false; }
  virtual void PausaDeTransporteNovo() { SuspenderAceleracao(); }
  virtual void FinalizaPausaDeTransporteNovo();
  virtual eng::Rotina AvancarFanaticos();
  virtual eng::Rotina FimDeJogo();
  virtual eng::Rotina ConfigurarRuinas();

  // Track generation.
  virtual void GerarMapa();
  virtual eng::Rotina GerarObstaculos(eng::Ref<Cenario> cenario);
  virtual eng::Rotina CriarPoolDeObstaculos(std::vector<const eng::Prefab*> templates, TipoCenario tipoCenarioPai);
  virtual void ConfigurarCaverna() { caverna = true; }
  virtual eng::Rotina AtivarEfeitoDeTransicao(TipoCenario tipoCenario);

  // Coins and items.
  virtual void GerarMoedas(eng::Vector3 posicaoDoCenario);
  virtual eng::GameObject* ColocarMoeda(const eng::Vector3& pos);
  virtual void GerarItens(eng::GameObject* coin);
  virtual bool SpawnItem(eng::GameObject* itemOuTemplate, const eng::Prefab* modelo, int chance, bool instanciar,
                         eng::GameObject* coin);
  virtual void DestruirObstaculoAFrente();
  virtual void DestruirObstaculoAbaixoOuAFrente();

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

 protected:
  // Nearest obstacle (tagged "Obstaculo") with x above the character's x + `limite`.
  void DesativarObstaculoMaisProximo(float limite);
  eng::Transform* Corpo() const;
  float DistanciaPercorrida() const;
  void PosicionarFanaticos(float x, float z);
  std::vector<eng::GameObject*> candidatosScratch_;  // reused item candidates of one block
};

}  // namespace game
