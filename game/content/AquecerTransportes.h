#pragma once
// Builds every ride model once while a run starts (one a frame, while the menu camera waits
// between its sweeps) and keeps it for that ride's first mount: the first ride of the run is
// mounted without building its model in the middle of the track, which was a hitch and over a thousand allocations in
// that frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace game {

class AquecerTransportes : public eng::Behaviour {
 public:
  // Seconds after the run begins: the first sweep of the menu camera is over by then.
  float atraso = 1.1f;

  void Start() override;
  void Update() override;
  bool Terminou() const { return terminou_; }

 private:
  std::vector<const eng::Prefab*> modelos_;
  eng::Ref<eng::GameObject> oficina_;  // inactive: what waits here sleeps until mounted
  size_t proximo_ = 0;
  float esperando_ = 0.0f;
  bool terminou_ = false;
};

}  // namespace game
