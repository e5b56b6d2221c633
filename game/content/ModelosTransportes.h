#pragma once
// The ten ride templates under "Transportes/": one description per ride (its shape, colours
// and extra parts) and one shared builder per shape. Every template carries what its
// controller looks for (joints, clips, flames, glow, explosion, sound source) and stands on
// its own as a display model without a rider.
namespace game {

class ModelosTransportes {
 public:
  static void Registrar();
};

}  // namespace game
