#pragma once
#include <cstdint>
// The player's profile: wallet, career totals, records, the last run, owned and worn items,
// the default ride, unlocked achievements and the options. One per process, loaded from the
// preference key "pij" on first use and written back there by Salvar.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/Opcoes.h"
#include "game/progression/Placar.h"
#include "game/progression/PlacaresSociais.h"
#include "game/progression/TipoDeParteZandorinho.h"
#include "game/progression/Transporte.h"

namespace game {

class PlayerStatus;
class PlayerController;
class PlayerVisual;

class PlayerInfo {
 public:
  // Per-run values (written by the end-of-run processing) and the career numbers.
  int moedasColetadas = 0;
  int esmeraldasColetadas = 0;
  int moedas = 0;
  int latifas = 0;
  int esmeraldas = 0;
  int pontos = 0;
  int pontosTotais = 0;
  int distancia = 0;
  int distanciaTotal = 0;
  int distanciaSemReviver = 0;
  int moedasTotais = 0;
  int latifasTotais = 0;
  int esmeraldasTotais = 0;
  int maxMoedas = 0;
  int maxLatifas = 0;
  int maxEsmeraldas = 0;
  int maxDistancia = 0;
  int maxPontos = 0;
  TransportePtr transportePadrao;  // none: on foot
  std::string transportesAdquiridos;
  std::string conquistas;
  std::string dicasRecebidas;
  bool jogoAvaliado = false;
  std::string coberturaPadrao;
  std::string roupaPadrao;
  std::string oculosPadrao;
  std::string visualAdquirido;
  bool pegouItemGratis = false;
  std::shared_ptr<Opcoes> opcoes;
  bool ocupado = false;

  // The single profile; the first call creates it and loads the stored record.
  static PlayerInfo& GetPlayerInfo();
  static bool Existe();
  // Forgets the profile (and the options record), as in a fresh process.
  static void Descartar();

  // The live movement controller, registered by it when it starts.
  template <class T>
  static void SetPlayerController(T* pc) {
    if (!instancia_) return;
    instancia_->controllerRef_.Reset(static_cast<eng::Component*>(pc));
    instancia_->controller_ = pc;
  }
  static PlayerController* GetPlayerController() {
    return instancia_ && instancia_->controllerRef_ ? instancia_->controller_ : nullptr;
  }

  // The live per-run status, registered by it on creation; a merge asks it to reload.
  template <class T>
  void SetPlayerStatus(T* ps) {
    statusRef_.Reset(static_cast<eng::Component*>(ps));
    status_ = ps;
    recarregarStatus_ = ps ? std::function<void()>([ps] { ps->CarregarDados(); }) : std::function<void()>();
  }
  PlayerStatus* GetPlayerStatus() const { return statusRef_ ? status_ : nullptr; }
  // The player visual, when one exists; a merge asks it to dress the character again.
  template <class T>
  void SetPlayerVisual(T* pv) {
    visualRef_.Reset(static_cast<eng::Component*>(pv));
    recarregarVisual_ = pv ? std::function<void()>([pv] { pv->CarregarVisual(); }) : std::function<void()>();
  }

  Opcoes& GetOpcoes();

  int GetMoedasTotais() const { return moedasTotais; }
  int GetPontosTotais() const { return pontosTotais; }
  void SetPontosTotais(int v) { pontosTotais = v; }
  int GetEsmeraldasTotais() const { return esmeraldasTotais; }
  int GetDistanciaTotal() const { return distanciaTotal; }
  void SetDistanciaTotal(int v) { distanciaTotal = v; }
  int GetLatifasTotais() const { return latifasTotais; }
  int GetMaxMoedas() const { return maxMoedas; }
  void SetMaxPontos(int v) { maxPontos = v; }
  int GetMaxPontos() const { return maxPontos; }
  int GetMaxEsmeraldas() const { return maxEsmeraldas; }
  void SetMaxDistancia(int v) { maxDistancia = v; }
  int GetMaxDistancia() const { return maxDistancia; }
  int GetMaxLatifas() const { return maxLatifas; }
  int GetMoedasColetadas() const { return moedasColetadas; }
  int GetEsmeraldasColetadas() const { return esmeraldasColetadas; }
  // No price bound is checked (buyers compare the price with the wallet first); the wallet
  // stops at the ends of int instead of wrapping.
  void AddEsmeraldas(int qtd);
  void AddMoedas(int qtd);
  void RemoveMoedas(int qtd);
  void RemoveEsmeraldas(int qtd);
  const std::string& GetDicasRecebidas() const { return dicasRecebidas; }
  const std::string& GetTransportesAdquiridos() const { return transportesAdquiridos; }
  void AddTransporteAdquirido(std::string_view cod) { transportesAdquiridos += cod; }
  // The default ride; the on-foot record when none is set.
  TransportePtr GetTransportePadrao();
  void SetTransportePadrao(TransportePtr tp) {
    transportePadrao = std::move(tp);
    codigoNaoResolvido_.clear();
  }
  // The worn code of a kind; none for kinds the profile does not keep.
  std::optional<std::string> GetVisualAtivo(TipoDeParteZandorinho tipo) const;
  void SetVisualAtivo(std::string_view cod, TipoDeParteZandorinho tipo);
  const std::string& GetVisualAdquirido() const { return visualAdquirido; }
  // Whether a list of wearable codes (written one after another) holds exactly `cod`: owning
  // the glasses "oc012" does not make the cap "c012" owned. The list keeps its stored format.
  static bool ContemCodigoVisual(std::string_view lista, std::string_view cod);
  void AddVisualAdquirido(std::string_view cod) { visualAdquirido += cod; }
  void PegouGratis() { pegouItemGratis = true; }
  bool JaPegouGratis() const { return pegouItemGratis; }

  // Loads a save record; the empty text makes a new player. A record that cannot be read
  // still gives a usable profile, and its text is kept under kChaveBackup.
  void Carregar(std::string_view texto);
  // Merges a save record from another source. False (nothing changed) when the text is not
  // a JSON object with a "pi" object.
  bool CarregarDadosExternos(std::string_view texto);
  void CalcularTotais();
  Placar::Linhas VerificarRecordes();
  void Salvar(bool forcarSave, bool forcarSaveNuvem);
  // The save record exactly as Salvar stores it.
  std::string GerarRegistro() const;
  void AtualizarPlacarSocial(PlacaresSociais tipo, int vl);

  static constexpr const char* kChave = "pij";
  static constexpr const char* kChaveBackup = "pij_ilegivel";  // then "pij_ilegivel_2" … for later ones
  // A record is a few kilobytes with a few dozen members; anything far bigger is not one of
  // ours, and the caps keep reading it quick.
  static constexpr std::uintmax_t kMaxBytesDoRegistro = 1u << 20;
  static constexpr int kMaxMembrosDoRegistro = 10000;
  // The main menu's version settings, written into every record.
  static constexpr const char* kVersaoTexto = ZAN_VERSION;  // the build's version (CMakeLists.txt)
  static constexpr int kVersaoNumero = 100;
  static constexpr int kEsmeraldasIniciais = 5;

 private:
  bool LerRegistro(std::string_view texto);
  void PreencherPadroes(bool temOpcoes);
  void GuardarIlegivel(std::string_view texto);
  void UsarTransporteGuardado(const std::string& codigo);

  static inline PlayerInfo* instancia_ = nullptr;
  // A stored default-ride code the catalog could not resolve; saved back until the player
  // picks a ride.
  std::string codigoNaoResolvido_;
  eng::Ref<eng::Component> statusRef_;
  PlayerStatus* status_ = nullptr;
  std::function<void()> recarregarStatus_;
  eng::Ref<eng::Component> visualRef_;
  std::function<void()> recarregarVisual_;
  eng::Ref<eng::Component> controllerRef_;
  PlayerController* controller_ = nullptr;
};

}  // namespace game
