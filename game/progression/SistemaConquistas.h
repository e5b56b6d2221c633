#pragma once
// Reads the achievement catalog once per process, checks a finished run against it, records
// what was reached in the profile and reconciles the profile with the social service's list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/Conquista.h"

namespace game {

class PlayerInfo;
class TextosConquistas;

class SistemaConquistas : public eng::Behaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  TextosConquistas* GetTextosConquistas() const { return textosConquistas.get(); }
  // Builds the shared entries once.
  void ConsomeConquistas();
  const std::vector<Conquista>& GetConquistas();
  // What the last run reached, in catalog order, now recorded in the profile; none when
  // nothing was reached. The caller pays the rewards and saves.
  std::optional<std::vector<Conquista>> ChecarSeConquistou();
  void SalvaConquista(int indice);
  static bool VerificaSeConquistada(std::string_view codigo);
  void DesbloquearConquistas(std::string_view idSerializado);
  static void SincronizarConquistas(std::string_view conquistasString);

  // Whether a profile value meets a goal of this kind ("moedas_partida" and so on).
  static bool Alcancou(const Conquista& c, const PlayerInfo& p);
  // The entries of a catalog text, in file order, with `conquistada` from the profile.
  static std::vector<Conquista> LerCatalogo(std::string_view xml);

  // The catalog text; loaded from "XML/conquistas" on first need. Tests and tools may set it.
  static void SetCatalogoTexto(std::optional<std::string> xml);
  static const std::optional<std::string>& CatalogoTexto();
  // Forgets the catalog text and the shared entries.
  static void Descartar();
  // Changes whenever the shared entries are rebuilt or an entry's state changes: a screen
  // that keeps them in sight takes them again (and redraws its rows) when it moves.
  static uint32_t Geracao() { return geracao; }

  static constexpr const char* kRecurso = "XML/conquistas";
  static constexpr const char* kPastaImagens = "GUI/Conquistas/";

  PlayerInfo* playerInfo = nullptr;
  eng::Ref<TextosConquistas> textosConquistas;

 private:
  static void CarregarTexto();
  static inline std::optional<std::string> xmlConquistas;
  static inline bool textoCarregado = false;
  static inline std::optional<std::vector<Conquista>> conquistas;
  static inline uint32_t geracao = 0;
};

}  // namespace game
