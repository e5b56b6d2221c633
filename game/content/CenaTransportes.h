#pragma once
// The game scene's part for the rides: the ride banner's object.
namespace game {

class CenaTransportes {
 public:
  static void Construir();
};

}  // namespace game
