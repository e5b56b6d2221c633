#pragma once
// Every ride the character can be on, once: its controller class (as the ride catalog's
// `controlador` names it), the ride code whose name the banner shows, whether a ride box can
// draw it, the rider's clips, and how the factory makes its controller. The ride-box list, the
// banner's code and the factory registration all come from here, so adding a ride is a row.
#include <span>
#include <string_view>

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace game {

struct LinhaDeTransporte {
  std::string_view controlador;
  std::string_view codigoDoLetreiro;  // "T01": the catalog code the banner names
  bool naCaixa = true;                // drawn from ride boxes
  bool abafaRima = false;             // roars or whooshes over a rhyme
  const char* clipMontado = nullptr;  // the rider's running clips, plain and with the magnet
  const char* clipMontadoComIma = nullptr;
  eng::Component* (*criar)(eng::GameObject&) = nullptr;  // the factory's entry
};

namespace TabelaDeTransportes {

// In ride-box draw order.
std::span<const LinhaDeTransporte> Linhas();
// The row of a controller class; none for one that is no ride (on foot, or unknown).
const LinhaDeTransporte* Por(std::string_view controlador);
// The controller classes a ride box draws from, in draw order.
std::span<const char* const> DaCaixa();
// The banner's ride code for a controller class; empty for one that is no ride.
std::string_view CodigoDoLetreiro(std::string_view controlador);
// Registers every ride controller with the component factory.
void Registrar();

}  // namespace TabelaDeTransportes

}  // namespace game
