#pragma once
// How the run reaches the parts of the game that may not be in the scene (the fans' sounds, the tutorial, the ride
// banner, the magnet, the score screen). They answer named messages through Component::ReceiveMessage; a message nobody
// answers changes nothing.
#include <string_view>

#include "game/player/InterfaceDaPartida.h"

namespace eng {
class GameObject;
class Component;
}  // namespace eng

namespace game::RunHooks {

// The fans' sound player, on the fans' root object.
inline constexpr std::string_view kTocarSomInicio = "TocarSomInicio";
inline constexpr std::string_view kTocarSomAlcancando = "TocarSomAlcancando";
inline constexpr std::string_view kTocarSomFim = "TocarSomFim";

// The tutorial component: starts its routine.
inline constexpr std::string_view kIniciarTutorial = "Iniciar";
// The ride banner, anywhere in the scene: "MostrarLetreiro:<controller class>". When nobody
// shows a banner the run resumes at once.
inline constexpr std::string_view kMostrarLetreiro = "MostrarLetreiro:";
// The magnet on a collected magnet pickup: start attracting and go to the hand.
inline constexpr std::string_view kIniciarIma = "IniciarIma";
// Any coin-attracting behaviour answers true while it is active.
inline constexpr std::string_view kAtrairMoedasAtivo = "AtrairMoedasAtivo";
// The held magnet: stop attracting and go away (the character is dying).
inline constexpr std::string_view kPararDeAtrairEDestruir = "PararDeAtrairEDestruir";
// Class name of the score screen, attached to the run controller's object when a run ends.
inline constexpr std::string_view kTelaDePontos = "GUITelaDePontos";

// Sends `msg` to the components of `target`; true when one answered. None is a no-op.
bool Send(eng::GameObject* target, std::string_view msg);
// `prefix` followed by `arg`, sent to `target`, without allocating for short messages.
bool Send(eng::GameObject* target, std::string_view prefix, std::string_view arg);
// Sends to every active object until one answers.
bool Broadcast(std::string_view msg);
bool Broadcast(std::string_view prefix, std::string_view arg);
// The pause menu stops the game by scaling time down to 1e-7.
inline bool JogoPausado() { return InterfaceDaPartida::JogoPausado(); }

}  // namespace game::RunHooks
