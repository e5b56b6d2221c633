#pragma once
// Builds every ride model once while a run starts (one a frame, while the menu camera waits
// between its sweeps), so the meshes they share are made then: the first ride of the run is
// mounted without building them (or decoding the rides' sounds) in the middle of the track,
// which was a hitch and over a thousand allocations in that frame.
#include <string>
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
  static constexpr const char* kPastaSons = "Audio/Transportes";
  std::vector<const eng::Prefab*> modelos_;
  std::vector<std::string> sons_;
  size_t proximoSom_ = 0;
  eng::Ref<eng::GameObject> oficina_;  // inactive: what is built here never wakes
  size_t proximo_ = 0;
  float esperando_ = 0.0f;
  bool terminou_ = false;
};

}  // namespace game
