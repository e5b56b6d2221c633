#pragma once
// What the character can run into frontally: the track's obstacles implement it, so the
// player's collision handling does not depend on the run's classes.
#include "engine/core/Component.h"

namespace game {

class Atingivel : public eng::Behaviour {
 public:
  // True only for the first hit of a standing obstacle, which then breaks.
  virtual bool Colidiu() = 0;
};

}  // namespace game
