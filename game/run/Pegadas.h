#pragma once
// Footsteps tied to a running clip: timed events in the clip call EmitirSom, which plays one
// of the step sounds. The events go into the shared clips once, however often the scene is
// built again. Rides with legs derive from it with their own clip and times.
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animation;
class AudioClip;
class AudioSource;
}  // namespace eng

namespace game {

class Pegadas : public eng::Behaviour {
 public:
  eng::Ref<eng::AudioSource> audioS;
  std::vector<eng::AudioClip*> pegadas;
  eng::Ref<eng::Animation> anim;

  void Awake() override;
  void Start() override;
  // "EmitirSom", sent by the clip's events.
  bool ReceiveMessage(std::string_view msg) override;
  virtual void EmitirSom();
  int passosEmitidos = 0;  // steps played since creation

 protected:
  // The clips that get footsteps and the times within them.
  virtual std::span<const char* const> Clipes() const;
  virtual std::span<const float> Tempos() const;

 private:
  void AdicionarEventos();
};

}  // namespace game
