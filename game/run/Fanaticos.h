#pragma once
// The fans' crowd: a cheer at the start, shouts as they close in, a roar when they catch him.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class Fanaticos : public eng::Behaviour {
 public:
  std::vector<eng::AudioClip*> inicioPartida, alcancando, fimPartida;
  eng::Ref<eng::AudioSource> audioSrc;

  // "TocarSomInicio", "TocarSomAlcancando", "TocarSomFim" from the run controller.
  bool ReceiveMessage(std::string_view msg) override;
  virtual void TocarSomInicio();
  virtual void TocarSomAlcancando();
  virtual void TocarSomFim();

 private:
  void Tocar(const std::vector<eng::AudioClip*>& lista);
};

}  // namespace game
