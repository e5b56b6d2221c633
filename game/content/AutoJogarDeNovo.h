#pragma once
// The bot's hand at the end of a run: when the score screen offers ">>" it steps on, and when
// it offers the replay button it presses it, as a player would, through taps on the screen.
#include "engine/core/Component.h"

namespace game {

class AutoJogarDeNovo : public eng::Behaviour {
 public:
  static constexpr float kPausaParaLer = 0.75f;  // seconds a page stays before the tap
  void Update() override;

 private:
  float vendo_ = 0.0f;
};

}  // namespace game
