#pragma once
// The ride menu's logic: the catalog's display models in a row, sorted by price, browsed one
// at a time in front of their own camera; buying with coins, choosing the ride runs start on,
// dismounting to start on foot.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/progression/Transporte.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class TextosTransportes;

class MenuTransportes : public SubMenuPrincipal {
 public:
  // What the viewed ride's action button offers (the report's "action").
  enum class Acao { NENHUMA, DESMONTAR, MONTAR, COMPRAR, SEM_MOEDAS };

  bool customizando = false;
  int indiceTransporte = 0;
  TransportePtr transporteVisualizado;
  // Sorted by price once built; none until the menu first opens.
  std::optional<std::vector<TransportePtr>> transportes;
  eng::Ref<TextosTransportes> textosTransportes;
  bool carregandoTransportes = false;
  eng::Ref<eng::Camera> cameraTransportes;
  eng::Ref<eng::GameObject> grupoTransportes;
  // The showroom under the world: shown only while this menu's camera looks at it, so runs
  // and the main menu do not draw it beneath their ground.
  eng::Ref<eng::GameObject> salaoTransportes;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void MostrarSalao(bool visivel);

  virtual void TransporteAnterior();
  virtual void ProximoTransporte();
  virtual void AtualizarTransporteVisualizado(TransportePtr t);
  // Buys `t` when it is not owned and the coins suffice; true when it was bought.
  virtual bool ComprarTransporte(TransportePtr t);
  virtual void EscolherTransporte(TransportePtr t);
  virtual void DesmontarDoTransporte();
  virtual void Customizar(eng::GameObject* ca) {}
  virtual void TerminarCustomizacao() {}
  void Fechar() override;

  bool Possui(const Transporte& t) const;
  bool EhPadrao(const Transporte& t) const;
  int Moedas() const;
  Acao AcaoDoVisualizado() const;
  static const char* NomeDaAcao(Acao a);
  int UltimoIndice() const { return transportes ? static_cast<int>(transportes->size()) - 1 : -1; }

  // Where the display models stand: the i-th catalog entry at x = -10 + 20 i.
  static constexpr float kPrimeiroX = -10.0f, kPassoX = 20.0f;

 protected:
  static int OrdenarTransportes(const Transporte& a, const Transporte& b);
  virtual std::optional<std::vector<TransportePtr>> GetTransportes();
  void CentralizarCamera();
  void AtualizarEstadoDaFrente() const;

 private:
  void ConstruirModelos();
};

}  // namespace game
