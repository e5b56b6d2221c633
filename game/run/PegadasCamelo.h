#pragma once
// The camel's footsteps: three steps into its running clip.
#include "game/run/Pegadas.h"

namespace game {

class PegadasCamelo : public Pegadas {
 protected:
  std::span<const char* const> Clipes() const override;
  std::span<const float> Tempos() const override;
};

}  // namespace game
