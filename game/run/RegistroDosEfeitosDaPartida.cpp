/*
 * Makes the run's effect components available by name and turns their current state into JSON.
 * RegisterRunComponents calls Registrar, which also hands Gui over as the callback of its own
 * report section. Acrescentar has no section: the "run" section's callback calls it and passes in
 * the object to be filled.
 */
#include "game/run/RegistroDosEfeitosDaPartida.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/backend/Report.h"
#include "engine/core/ComponentFactory.h"
#include "engine/gui/GuiTesting.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/PlayerStatus.h"
#include "game/run/AnimarEscalaEAlfa.h"
#include "game/run/AnimarUV.h"
#include "game/run/AtrairMoedas.h"
#include "game/run/EfeitosDeColeta.h"
#include "game/run/Fanaticos.h"
#include "game/run/Ima.h"
#include "game/run/MostrarFPS.h"
#include "game/run/Pegadas.h"
#include "game/run/PegadasCamelo.h"
#include "game/run/SombraDoJogador.h"
#include "game/run/SonsPontuais.h"
#include "game/run/Tutorial.h"
#include "game/shared/GUIRects.h"
#include "game/shared/ScreenHelper.h"

namespace game {

using Json = nlohmann::ordered_json;

void RegistroDosEfeitosDaPartida::Registrar() {
  using eng::ComponentFactory;
  ComponentFactory::Register<FalasZandorinho>("FalasZandorinho");
  ComponentFactory::Register<AtrairMoedas>("AtrairMoedas");
  ComponentFactory::Register<Ima>("Ima");
  ComponentFactory::Register<SombraDoJogador>("SombraDoJogador");
  ComponentFactory::Register<AnimarUV>("AnimarUV");
  ComponentFactory::Register<AnimarEscalaEAlfa>("AnimarEscalaEAlfa");
  ComponentFactory::Register<SonsPontuais>("SonsPontuais");
  ComponentFactory::Register<Pegadas>("Pegadas");
  ComponentFactory::Register<PegadasCamelo>("PegadasCamelo");
  ComponentFactory::Register<Fanaticos>("Fanaticos");
  ComponentFactory::Register<MostrarFPS>("MostrarFPS");
  ComponentFactory::Register<Tutorial>("Tutorial");
  ComponentFactory::Register<EfeitosDeColeta>("EfeitosDeColeta");
  ComponentFactory::Register<ScreenHelper>("ScreenHelper");
  // Gui is passed as a function, not called here, so the layout is read when the section is
  // produced.
  eng::Report::AddSection("gui", Gui);
}

// Adds keys to an object the caller has already begun. The JSON type keeps insertion order, so
// these keys appear at the point of the call. Without a PlayerStatus or an EfeitosDeColeta
// instance the matching counts are 0.
void RegistroDosEfeitosDaPartida::Acrescentar(Json& run) {
  PlayerStatus* ps = PlayerStatus::GetInstance();
  run["magnets"] = Ima::imasColetados;
  run["magnet_time_left"] = Ima::TempoRestante();
  run["latifas"] = ps ? ps->GetLatifas() : 0;
  run["items"] = ps ? ps->itensColetados : 0;
  run["pickup_bursts"] = EfeitosDeColeta::Instancia() ? EfeitosDeColeta::Instancia()->explosoes : 0;
  Json voz = Json::array();
  FalasZandorinho::ForEachPedido([&](const FalasZandorinho::Pedido& p) {
    Json e;
    e["t"] = p.t;
    e["op"] = p.op;
    // tipo may be null, and a string cannot be built from a null pointer, so an absent kind or
    // clip is written as JSON null.
    e["kind"] = p.tipo ? Json(p.tipo) : Json(nullptr);
    e["clip"] = p.clip ? Json(p.clip->path()) : Json(nullptr);
    voz.push_back(std::move(e));
  });
  run["voice"] = std::move(voz);
  Json audio;
  audio["listener_paused"] = eng::AudioListener::pause();
  audio["volume"] = eng::AudioListener::volume();
  Json plays = Json::object();
  // Each started clip becomes one entry, with its path as the key and its number of starts as the
  // value.
  eng::AudioClip::ForEachStarted([&](const eng::AudioClip& c) { plays[c.path()] = c.timesStarted(); });
  audio["plays"] = std::move(plays);
  run["audio"] = std::move(audio);
}

Json RegistroDosEfeitosDaPartida::Gui() {
  const GUIRects* r = GUIRects::GetInstance();
  Json j;
  // Screen pixels per reference unit on each axis: with w 1080, ajuste 1 and widthFixo 720, sx is
  // 1.5.
  const float sx = r->w * r->ajuste / r->widthFixo, sy = r->h * r->ajuste / r->heightFixo;
  j["scale"] = {sx, sy};
  j["offset"] = {r->offset.x, r->offset.y};
  Json controles = Json::array();
  for (const eng::GuiDrawCommand& c : eng::GuiTest::LastRepaint().commands()) {
    // Back from screen pixels into the 720 x 1280 space the screens are laid out in.
    const eng::Vector2 a = r->ParaReferencia({c.rect.x, c.rect.y});
    // The opposite corner is converted as a point and the size taken by subtraction, so the offset
    // cancels out: corners at x 10 and 110 give a width of 100.
    const eng::Vector2 b = r->ParaReferencia({c.rect.x + c.rect.width, c.rect.y + c.rect.height});
    Json e;
    e["kind"] = eng::GuiDrawKindName(c.kind);
    e["style"] = c.style;
    e["text"] = c.text;
    e["name"] = c.name;
    e["rect"] = {a.x, a.y, b.x - a.x, b.y - a.y};
    controles.push_back(std::move(e));
  }
  j["controls"] = std::move(controles);
  return j;
}

}  // namespace game
