#pragma once
// The chasing fans: seven chunky figures in bright shirts waving their arms, and the dust
// cloud they raise. Returns the root; the crowd and the dust are its children.
namespace eng {
class GameObject;
}

namespace game {

class ModeloFanaticos {
 public:
  static constexpr const char* kMalha = "MeshFanaticos";
  static constexpr const char* kPoeira = "PoeiraFanaticos";
  static eng::GameObject* Construir();
};

}  // namespace game
