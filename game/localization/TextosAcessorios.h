#pragma once
// Wearable names by code, in the options' language (refilled when enabled).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/localization/Idioma.h"

namespace game {

// The value is the name's slot.
enum class CodigosAcessorios : int {
  C000,
  C001,
  C002,
  C003,
  C004,
  C005,
  C006,
  C007,
  C009,
  C010,
  C011,
  C012,
  C013,
  C014,
  C015,
  C016,
  C017,
  C018,
  C019,
  C020,
  R000,
  R001,
  R002,
  R003,
  R004,
  R005,
  R006,
  R007,
  R008,
  R009,
  R010,
  R011,
  R012,
  R013,
  R014,
  R015,
  R016,
  R017,
  R018,
  R019,
  C027,
  C008,
  C028,
  C025,
  C026,
  C029,
  C022,
  R020,
  R023,
  R022,
  R029,
  R026,
  R021,
  R025,
  C031,
  R030,
  R031,
  C033,
  C034,
  R027,
  R024,
  R028,
  R032,
  R033,
  R034,
  C023,
  C021,
  C032,
  C030,
  C024,
  R035,
  OC000,
  OC001,
  OC002,
  OC003,
  OC004,
  R036,
  C036,
  OC007,
  OC008,
  OC005,
  OC006,
  OC013,
  OC010,
  OC014,
  OC012,
  OC009,
  R039,
  OC011,
  C038,
  C037,
  C035,
  C039,
  R037,
  R038,
  R040,
  OC015,
  OC016,
  OC017,
  OC018,
  OC019,
  OC020,
  OC021,
  OC022,
  OC023,
  OC024,
  R041,
  R042,
  R043,
  R044,
  R045,
  CONTAGEM
};

class TextosAcessorios : public eng::Behaviour {
 public:
  static constexpr int kSlots = static_cast<int>(CodigosAcessorios::CONTAGEM);
  void OnEnable() override;
  void ConsomeTextos(Idioma idioma);
  // Exact, case-sensitive member name; none for anything else.
  static std::optional<CodigosAcessorios> ConverteStringParaEnum(std::string_view txt);
  // The profile's lower-case code is upper-cased for the lookup; the name is returned as
  // stored, "n/a" when empty or unknown.
  std::string GetNome(std::string_view cod) const;
  // Posting a worn item to a social network would start here.
  void GetTweet(std::string_view cod) {}
  // Member names by slot, for the completeness checks and the menus.
  static std::string_view NomeDoCodigo(int slot);

  std::array<std::string, kSlots> arrayDeNomes;
};

}  // namespace game
