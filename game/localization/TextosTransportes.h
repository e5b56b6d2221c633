#pragma once
// Ride names and descriptions by code, in the options' language (refilled when enabled).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/localization/Idioma.h"

namespace game {

enum class EnumTextosTransportes : int { T01, T02, T03, T04, T05, T06, T07, T08, T09, T10, CONTAGEM };

class TextosTransportes : public eng::Behaviour {
 public:
  static constexpr int kSlots = static_cast<int>(EnumTextosTransportes::CONTAGEM);
  void OnEnable() override;
  void ConsomeTextos(Idioma idioma);
  static std::optional<EnumTextosTransportes> ConverteStringParaEnum(std::string_view txt);
  // Lower-cased; "n/a" for an empty text or an unknown code.
  std::string GetNome(std::string_view cod) const;
  std::string GetDescricao(std::string_view cod) const;

  std::array<std::string, kSlots> arrayDeNomes;
  std::array<std::string, kSlots> arrayDeDescricoes;
};

}  // namespace game
