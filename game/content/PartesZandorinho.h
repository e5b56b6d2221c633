#pragma once
// Every wearable, read from the data file "PartesZandorinho/partes" and registered as a
// template "PartesZandorinho/Coberturas|Roupas|Oculos/<code>" carrying its record. Headgear
// and glasses get a low-poly model merged from the file's primitives; clothes are a texture.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/player/GuardaRoupa.h"
#include "game/progression/TipoDeParteZandorinho.h"

namespace eng {
class Prefab;
}

namespace game {

class VisualDoZandorinho;

class PartesZandorinho {
 public:
  using Dados = DadosDaParte;

  static constexpr const char* kArquivo = "PartesZandorinho/partes";
  static constexpr const char* kCoberturas = GuardaRoupa::kCoberturas;
  static constexpr const char* kRoupas = GuardaRoupa::kRoupas;
  static constexpr const char* kOculos = GuardaRoupa::kOculos;
  static constexpr const char* kTexturas = "PartesZandorinho/Texturas/";

  // Reads the data file and registers the templates; idempotent. False (logged) when the file
  // is missing or unreadable: then no wearable exists and the character wears nothing. It also
  // installs itself as the character's wardrobe.
  static bool Registrar();
  static const char* Pasta(TipoDeParteZandorinho tipo);
  // Every part of the file, in file order.
  static const std::vector<Dados>& Todas();
  // The record of a registered template; none for other templates.
  static const Dados* DadosDe(const eng::Prefab* p);
  // Copies a record onto a component, loading its textures.
  static void Preencher(VisualDoZandorinho& v, const Dados& d);
};

}  // namespace game
