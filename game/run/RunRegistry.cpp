/*
 * Registers the run's components by name and supplies the "run" and "profile" sections of the
 * report. RegisterRunComponents hands the two section functions to the report, and they read the
 * game's singletons and static counters when called. RelatorioDaPartida builds its object in a
 * fixed order, letting an optional extra function and RegistroDosEfeitosDaPartida add their keys
 * along the way. Missing objects produce zeros, empty text or null, so a report can be made with
 * no run in the scene.
 */
#include "game/run/RunRegistry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/backend/Report.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/CanvasButton.h"
#include "engine/services/PlayerPrefs.h"
#include "game/player/MarcosDaPartida.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHUD.h"
#include "game/player/PlayerStatus.h"
#include "game/player/TabelaDeTransportes.h"
#include "game/player/ZandorinhoController.h"
#include "game/run/Cenario.h"
#include "game/run/Destruidor.h"
#include "game/run/GameManager.h"
#include "game/run/ItemColetavel.h"
#include "game/run/LetreiroTransporte.h"
#include "game/run/MenuInGame.h"
#include "game/run/Obstaculo.h"
#include "game/run/RegistroDosEfeitosDaPartida.h"

namespace game {

namespace {
// The template name of the ride model the character is on, or null on foot.
nlohmann::ordered_json RelatorioDoModeloDoTransporte(PlayerStatus* ps) {
  PlayerController* pc = ps ? ps->GetPlayerController() : nullptr;
  if (!pc || !pc->meshTransporte) return nullptr;
  std::string nome = pc->meshTransporte->name();
  // Cuts the name from the instance suffix on: "Modelo(Clone)" is reported as "Modelo".
  if (const auto n = nome.find("(Clone)"); n != std::string::npos) nome.erase(n);
  return nome;
}

// Holds a single function: setting another replaces it, and null turns the addition off.
void (*acrescimoDaPartida)(nlohmann::ordered_json&) = nullptr;

nlohmann::ordered_json RelatorioDaPartida() {
  nlohmann::ordered_json j;
  GameManager* gm = GameManager::GetGameManager();
  PlayerStatus* ps = PlayerStatus::GetInstance();
  j["state"] = gm ? std::string(gm->Estado()) : std::string("idle");
  // Runs right after "state", so a key written here that is also assigned below keeps its early
  // place but ends with the later value.
  if (acrescimoDaPartida) acrescimoDaPartida(j);
  // Where the pause button is drawn (screen pixels, top-left origin): it keeps out of the notch.
  if (MenuInGame::menuInGame && MenuInGame::menuInGame->botaoPause &&
      MenuInGame::menuInGame->botaoPause->gameObject()->activeInHierarchy()) {
    const eng::Rect r = MenuInGame::menuInGame->botaoPause->ScreenRect();
    j["pause_button"] = {r.x, r.y, r.width, r.height};
  } else {
    // The key is written even with no visible button, so readers can tell null from a rectangle.
    j["pause_button"] = nullptr;
  }
  j["distance"] = ps ? ps->GetDistanciaPercorrida() : 0.0f;
  j["speed"] = gm ? gm->velocidadeJogador : 0.0f;
  j["coins"] = ps ? ps->moedasColetadas : 0;
  j["emeralds"] = ps ? ps->esmeraldasColetadas : 0;
  const int cenario = gm ? gm->indiceMapas : 0;
  int maxCenario = cenario;
  // The current scenery can be further along than the stage index. With indiceMapas 0 inside a
  // CAVERNA scenery, "scenery" is 0 and "max_scenery" is 2.
  if (Cenario* atual = Cenario::GetCenarioAtual()) {
    switch (atual->GetTipoDeCenario()) {
      case TipoCenario::DESERTO:
        maxCenario = std::max(maxCenario, 1);
        break;
      case TipoCenario::CAVERNA:
        maxCenario = std::max(maxCenario, 2);
        break;
      default:
        break;
    }
  }
  j["scenery"] = cenario;
  j["max_scenery"] = maxCenario;
  j["score"] = ps ? ps->CalcularPontos() : 0;
  j["revives"] = ps ? ps->revividas : 0;
  j["blocks_placed"] = gm ? gm->pista.blocosColocados : 0;
  j["pool_obstacles_in_use"] = gm ? gm->ObstaculosEmUso() : 0;
  j["controller"] = ps ? ps->nomeControlador : std::string();
  j["rides_mounted"] = ps ? ps->transportesMontados : 0;
  RegistroDosEfeitosDaPartida::Acrescentar(j);
  j["paused"] = MenuInGame::pausado;
  j["time_scale"] = eng::Time::timeScale;
  // Over every run of this process (a scene reload starts the next one).
  j["runs_started"] = GameManager::partidasIniciadas;
  j["runs_ended"] = GameManager::partidasTerminadas;
  // The live distance counts only while a started run has a living character.
  const bool emCurso = gm && gm->IniciouJogo() && !(ps && ps->EstaMorto());
  // With 300 from finished runs and 120 in the current one this gives 420; once the character is
  // dead, only the finished total is reported.
  j["distance_all_runs"] = GameManager::distanciaDasTerminadas + (emCurso && ps ? ps->GetDistanciaPercorrida() : 0.0);
  j["ride_model"] = RelatorioDoModeloDoTransporte(ps);
  // An empty mark becomes null, which keeps "has not happened" apart from a time of 0.
  auto marco = [](std::optional<double> t) { return t ? nlohmann::ordered_json(*t) : nlohmann::ordered_json(nullptr); };
  j["first_pickup_t"] = marco(MarcosDaPartida::PrimeiraColeta());
  j["first_hit_t"] = marco(MarcosDaPartida::PrimeiraBatida());
  return j;
}

nlohmann::ordered_json RelatorioDoPerfil() {
  if (!eng::PlayerPrefs::IsOpen() || !eng::PlayerPrefs::HasKey("pij")) return nullptr;
  // The last argument turns parse exceptions off: malformed text yields a discarded value, which
  // the next line turns into null.
  auto j = nlohmann::ordered_json::parse(eng::PlayerPrefs::GetString("pij"), nullptr, false);
  if (j.is_discarded()) return nullptr;
  return j;
}
}  // namespace

void RegisterRunComponents() {
  using eng::ComponentFactory;
  ComponentFactory::Register<GameManager>("GameManager");
  ComponentFactory::Register<Cenario>("Cenario");
  ComponentFactory::Register<Destruidor>("Destruidor");
  ComponentFactory::Register<Obstaculo>("Obstaculo");
  ComponentFactory::Register<ItemColetavel>("ItemColetavel");
  // Registered under the constant rather than a literal, so the name stays in step with
  // PlayerStatus.
  ComponentFactory::Register<ZandorinhoController>(PlayerStatus::kControladorAPe);
  ComponentFactory::Register<PlayerStatus>("PlayerStatus");
  ComponentFactory::Register<PlayerHUD>("PlayerHUD");
  TabelaDeTransportes::Registrar();
  ComponentFactory::Register<LetreiroTransporte>("LetreiroTransporte");
  eng::Report::AddSection("run", RelatorioDaPartida);
  eng::Report::AddSection("profile", RelatorioDoPerfil);
  RegistroDosEfeitosDaPartida::Registrar();
}

// The pointer is read each time the section is built, so this may be called before or after
// RegisterRunComponents.
void AcrescentarAoRelatorioDaPartida(void (*acrescimo)(nlohmann::ordered_json& run)) { acrescimoDaPartida = acrescimo; }

}  // namespace game
