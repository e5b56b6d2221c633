/*
 * Answers lookups about rides from one compile-time table. Por finds a row by controller name and
 * CodigoDoLetreiro builds on it, while Registrar passes the names and creator functions to the
 * component factory. Pointers and spans returned here refer to static constants, so they stay
 * valid for the whole run and nobody has to free them.
 */
#include "game/player/TabelaDeTransportes.h"

#include <array>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "game/player/CameloController.h"
#include "game/player/KibeTunadoController.h"
#include "game/player/NuvemController.h"
#include "game/player/SkateVoadorController.h"
#include "game/player/TapeteVoadorController.h"

namespace game {

namespace {

// Each ride gets its own instantiation with the same plain signature, which is what lets the rows
// store it as a constexpr function pointer.
template <class T>
eng::Component* Criar(eng::GameObject& g) {
  return g.AddComponent<T>();
}

// Ride-box draw order: a box draws a uniform index into the rows with `naCaixa`.
constexpr LinhaDeTransporte kLinhas[] = {
    {"TapeteVoadorController", "T02", true, true, "no_tapete", "no_tapete_com_ima", &Criar<TapeteVoadorController>},
    {"CameloController", "T01", true, false, "no_camelo", "no_camelo_com_ima", &Criar<CameloController>},
    {"NuvemController", "T03", true, false, "na_nuvem", "na_nuvem_com_ima", &Criar<NuvemController>},
    {"KibeTunadoController", "T04", true, true, "no_kibe_tunado", "no_kibe_tunado_com_ima",
     &Criar<KibeTunadoController>},
    {"SkateVoadorController", "T07", true, true, "no_tapete", "no_tapete_com_ima", &Criar<SkateVoadorController>},
};

constexpr size_t ContarDaCaixa() {
  size_t n = 0;
  for (const LinhaDeTransporte& l : kLinhas) n += l.naCaixa ? 1 : 0;
  return n;
}

constexpr auto kDaCaixa = [] {
  // The size comes from the same naCaixa test as the fill below, so i ends exactly at the array's
  // size; today that is 5 of 5 rows. Taking data() as a C string relies on controlador being a
  // whole literal, which ends in a null character.
  std::array<const char*, ContarDaCaixa()> a{};
  size_t i = 0;
  for (const LinhaDeTransporte& l : kLinhas)
    if (l.naCaixa) a[i++] = l.controlador.data();
  return a;
}();

}  // namespace

namespace TabelaDeTransportes {

std::span<const LinhaDeTransporte> Linhas() { return kLinhas; }

const LinhaDeTransporte* Por(std::string_view controlador) {
  for (const LinhaDeTransporte& l : kLinhas)
    if (l.controlador == controlador) return &l;
  return nullptr;
}

std::span<const char* const> DaCaixa() { return kDaCaixa; }

std::string_view CodigoDoLetreiro(std::string_view controlador) {
  const LinhaDeTransporte* l = Por(controlador);
  return l ? l->codigoDoLetreiro : std::string_view();
}

void Registrar() {
  for (const LinhaDeTransporte& l : kLinhas) eng::ComponentFactory::Register(l.controlador, l.criar);
}

}  // namespace TabelaDeTransportes

}  // namespace game
