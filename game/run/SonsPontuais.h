#pragma once
// One-shot sounds of an object: played when it first becomes active (a crash, a burst), or
// drawn on request (a ride's mount call).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class AudioClip;
}

namespace game {

enum class TocarSomAoCriar { NORMAL = 0, AT_POINT = 1, NAO_TOCAR = 2 };

class SonsPontuais : public eng::Behaviour {
 public:
  TocarSomAoCriar tocarQuandoCriar = TocarSomAoCriar::NAO_TOCAR;
  std::vector<eng::AudioClip*> audioClips;

  void Start() override;
  // "SorteiaSomEFalar", from the controller of a ride just mounted: Zandorinho says one of
  // the clips at once.
  bool ReceiveMessage(std::string_view msg) override;
  // A clip drawn uniformly from the list; none when it is empty.
  virtual eng::AudioClip* SorteiaSom() const;
  virtual void TocarSom();
  virtual void TocarSomAtPoint();
};

}  // namespace game
