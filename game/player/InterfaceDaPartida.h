#pragma once
// What the player side needs from the run, and nothing more: the run controller implements it
// and installs itself, so the character, its status and its controllers never name the run's
// classes. Without an installed run (the garage, unit tests) every call is simply not made.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {
class AudioSource;
class Camera;
}  // namespace eng

namespace game {

class InterfaceDaPartida : public eng::Behaviour {
 public:
  // The run of the loaded scene, installed by the run controller when it is created.
  static InterfaceDaPartida* Instalada() { return instalada_.get(); }
  static void Instalar(InterfaceDaPartida* p) { instalada_ = p; }
  static void Desinstalar(InterfaceDaPartida* p) {
    if (instalada_ == p) instalada_ = nullptr;
  }
  // The camera one-shot sounds play at; none without a run.
  static eng::Camera* CameraDaPartida() {
    InterfaceDaPartida* p = Instalada();
    return p ? p->Camera() : nullptr;
  }
  // The pause menu stops the game by scaling time down to 1e-7.
  static bool JogoPausado() { return eng::Time::timeScale < 1e-3f; }

  // A side bump or a lost ride: the fans close in.
  virtual void Bateu() = 0;
  // The character started dying: the forward push is held.
  virtual void SegurarAceleracao() = 0;
  // The revive is over: the push resumes.
  virtual void RetomarAceleracao() = 0;
  // The character is dead and the results are handed over: the run ends.
  virtual void Morreu() = 0;
  // A ride was mounted away from the start: the run pauses for its banner and resumes after.
  virtual void TransporteMudou(std::string_view controlador) = 0;
  // Clears the nearest obstacle ahead (a revive) or also the one under the character (a ride
  // mounted on top of one).
  virtual void LimparObstaculoAFrente() = 0;
  virtual void LimparObstaculoAbaixoOuAFrente() = 0;
  // The held magnet lets go: the character is dying.
  virtual void SoltarIma() = 0;
  // The run's music around death and revive.
  virtual void PararMusica() = 0;
  virtual void TocarMusica() = 0;
  virtual eng::AudioSource* Musica() const = 0;
  virtual float VelocidadeDaPartida() const = 0;
  virtual eng::Camera* Camera() const = 0;

 private:
  static inline eng::Ref<InterfaceDaPartida> instalada_;
};

}  // namespace game
