#pragma once
// A pickup on the track: coin, emerald, ride box, magnet or a latifa to save. Touching it credits the player
// status, grants a ride or hands over the magnet, then returns it to its pool.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/run/TipoItem.h"

namespace eng {
class GameObject;
class AudioSource;
class AudioClip;
}  // namespace eng

namespace game {

class PlayerStatus;

class ItemColetavel : public eng::Behaviour {
 public:
  static inline int indiceAudioClips = 0;  // shared by every pickup

  TipoItem tipoDoItem = TipoItem::INDEFINIDO;
  eng::Ref<eng::GameObject> filho;
  eng::Ref<eng::GameObject> brilho;
  std::vector<eng::AudioClip*> audioClips;
  eng::Ref<eng::AudioSource> audioSrc;
  bool coletado = false;
  eng::Ref<PlayerStatus> playerStatus;

  void Start() override;
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;

  virtual void TocarSom();
  virtual eng::Rotina Coletar(eng::Ref<eng::GameObject> outro);
  virtual void SorteiaTransporte(PlayerStatus& ps);
  virtual void DestruirSemelhantes();
  virtual eng::Rotina Destruir();

 protected:
  float DuracaoDoSom() const;
  void MostrarVisual(bool v);
  void VoltarAoPool();
};

}  // namespace game
