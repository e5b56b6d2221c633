#pragma once
// One ride of the catalog "XML/transportes": code, price, the controller that drives it,
// its object template and how the ride menu shows it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class Transporte;
using TransportePtr = std::shared_ptr<Transporte>;

class Transporte {
 public:
  bool customizavel = false;
  std::string controlador;
  int preco = 0;
  std::string codigo;
  std::string caminhoDoModelo;  // "Transportes/<prefab>"
  eng::Ref<eng::GameObject> instanciaLoja;
  float yLoja = 0.0f;
  float yPosLoja = 0.0f;
  std::string labelAnalytics;
  std::string mEvasaoString;

  void SetClasseControlador(std::string n) { controlador = std::move(n); }
  const std::string& GetNomeClasseControlador() const { return controlador; }

  // The first entry with exactly this code; none for the empty code, an unknown code or a
  // missing catalog (logged as "lista de transportes nao disponivel").
  static TransportePtr GetTransportePorCodigo(std::string_view c);
  // Every entry in file order, for the ride menu; none when the catalog is missing.
  static std::optional<std::vector<TransportePtr>> GetTransportes();
  // A new record for running on foot; each call returns a new one.
  static TransportePtr GetZandorinho();

  // The two readers over a catalog text. The lookup reads "yloja" as an integer and leaves
  // yPosLoja at 0; the list reader reads both as decimals with a dot.
  static TransportePtr ProcurarNoCatalogo(std::string_view xml, std::string_view c);
  static std::vector<TransportePtr> LerCatalogo(std::string_view xml);

  static constexpr const char* kRecurso = "XML/transportes";
  static constexpr const char* kPastaModelos = "Transportes/";
};

}  // namespace game
