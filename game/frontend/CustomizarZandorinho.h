#pragma once
// The wardrobe's logic: the parts of each kind built once as preview models on the character's
// head, sorted by price; stepping through them, buying with coins and wearing owned ones. It
// sits on the menu camera's object (the camera flights are moves of that object).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/progression/TipoDeParteZandorinho.h"

namespace eng {
class GameObject;
class Material;
class Prefab;
class Transform;
}  // namespace eng

namespace game {

class VisualDoZandorinho;

class CustomizarZandorinho : public SubMenuPrincipal {
 public:
  using Parte = eng::Ref<VisualDoZandorinho>;
  // What the shown part's action offers (the report's "action").
  enum class Acao { NENHUMA, VESTINDO, VESTIR, COMPRAR, GRATIS, SEM_MOEDAS };

  eng::Ref<eng::Transform> cabecaDoZandorinho;
  std::shared_ptr<eng::Material> meshDoZandorinho;
  // Settings: the part templates of each kind and the exclusive outfit.
  std::vector<const eng::Prefab*> modelosCoberturas, modelosRoupas, modelosOculos;
  const eng::Prefab* modeloRoupaExclusiva = nullptr;
  // The built and sorted lists.
  std::vector<Parte> coberturas, roupas, oculos;
  Parte roupaExclusiva;
  TipoDeParteZandorinho tipoDeParte = TipoDeParteZandorinho::COBERTURA;
  int indiceParte = 0;
  int maxIndiceParte = 0;
  Parte parteVisualizada;
  Parte coberturaVisualizada, roupaVisualizada, oculosVisualizado;
  eng::Ref<eng::GameObject> grupoDasCoberturas, grupoDasRoupas, grupoDosOculos;
  bool setupOk = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  virtual void ParteAnterior();
  virtual void ProximaParte();
  virtual void TrocarParte(TipoDeParteZandorinho tipo);
  virtual void UsarParte(VisualDoZandorinho* visual);
  // Buys when not owned and the coins suffice; true when bought. Never wears the part.
  virtual bool ComprarParte(VisualDoZandorinho* visual);
  virtual void PegarItemGratis(VisualDoZandorinho* visual);
  virtual void TrocarSelecaoDeParte(TipoDeParteZandorinho tipo);
  virtual void EncontrarIndice(std::string_view cod, const std::vector<Parte>& partes);

  // Whether `lista` (codes written one after another) holds exactly the code `cod`: owning the
  // glasses "oc012" does not make the cap "c012" owned.
  static bool ContemCodigo(std::string_view lista, std::string_view cod);
  bool Possui(const VisualDoZandorinho& v) const;
  bool Vestindo(const VisualDoZandorinho& v) const;
  int Moedas() const;
  Acao AcaoDaParte() const;
  static const char* NomeDaAcao(Acao a);
  std::vector<Parte>* Lista(TipoDeParteZandorinho tipo);
  // The glasses are hidden (and their tab inactive) while the shown headgear hides them.
  bool CoberturaOcultaOculos() const;

 protected:
  static int OrdenarPartes(const VisualDoZandorinho& a, const VisualDoZandorinho& b);
  void ConstruirListas();
  void AtualizarEstadoDaFrente() const;

 private:
  eng::GameObject* Grupo(const char* nome, bool naCabeca);
  void Construir(const std::vector<const eng::Prefab*>& modelos, std::vector<Parte>& lista, eng::GameObject* grupo,
                 bool naCabeca);
};

}  // namespace game
