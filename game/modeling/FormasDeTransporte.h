#pragma once
// The shared builders of the ride templates, one per shape. Each builds the model under the
// template's root with what the shape's controller uses: the camel's joints and clips, the
// rockets' flames "fogo1"/"fogo2", the cloud's glow "Brilho", the carpet's "voando" wave, the
// model's own sound source, and an inactive "Explosao" burst.
#include "game/modeling/DescricaoTransporte.h"

namespace eng {
class GameObject;
}

namespace game {

class FormasDeTransporte {
 public:
  // Builds the shape of `d` into `raiz`.
  static void Construir(eng::GameObject& raiz, const DescricaoTransporte& d);
};

}  // namespace game
