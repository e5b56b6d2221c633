#pragma once
// What the character can wear. The content builds the wearables' templates from their data file
// and sits above the player, so it installs the two look-ups the character dresses with.
#include <string>

#include "engine/core/Math.h"
#include "game/progression/TipoDeParteZandorinho.h"

namespace eng {
class Prefab;
}

namespace game {

// What the data file says about one part (the template's record before textures load).
struct DadosDaParte {
  TipoDeParteZandorinho tipo = TipoDeParteZandorinho::NENHUMA;
  std::string codigo;
  int preco = 0;
  eng::Vector3 posicao, rotacao;
  bool ocultarOculos = false;
  bool exclusiva = false;
  std::string texturaAO;  // resource path, empty for none
  std::string textura;
};

class GuardaRoupa {
 public:
  // The template folders of each kind.
  static constexpr const char* kCoberturas = "PartesZandorinho/Coberturas";
  static constexpr const char* kRoupas = "PartesZandorinho/Roupas";
  static constexpr const char* kOculos = "PartesZandorinho/Oculos";

  using Registro = bool (*)();
  using Busca = const DadosDaParte* (*)(const eng::Prefab*);
  static void Instalar(Registro registrar, Busca dadosDe) {
    registrar_ = registrar;
    dadosDe_ = dadosDe;
  }
  // Registers the templates when missing; false when there are none (nothing installed).
  static bool Registrar() { return registrar_ && registrar_(); }
  // The record of a wearable's template; none for other templates.
  static const DadosDaParte* DadosDe(const eng::Prefab* p) { return dadosDe_ ? dadosDe_(p) : nullptr; }

 private:
  static inline Registro registrar_ = nullptr;
  static inline Busca dadosDe_ = nullptr;
};

}  // namespace game
