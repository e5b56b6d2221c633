#pragma once
// Registers the five ride controllers and the ride banner by class name.
namespace game {
void RegistrarTransportes();
}
