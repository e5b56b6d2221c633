#pragma once
// Achievement names and descriptions by code, in the options' language (refilled when enabled).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/localization/Idioma.h"

namespace game {

enum class EnumTextosConquistas : int {
  C001,
  C002,
  C003,
  C004,
  C005,
  C006,
  C007,
  C008,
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
  C021,
  C022,
  C023,
  C024,
  C025,
  C026,
  C027,
  C028,
  C029,
  C030,
  C031,
  C032,
  C033,
  C034,
  CONTAGEM
};

class TextosConquistas : public eng::Behaviour {
 public:
  static constexpr int kSlots = static_cast<int>(EnumTextosConquistas::CONTAGEM);
  void OnEnable() override;
  void ConsomeTextos(Idioma idioma);
  // None for a code that names no achievement.
  static std::optional<EnumTextosConquistas> ConverteStringParaEnum(std::string_view txt);
  // Lower-cased; "n/a" for an empty text or an unknown code.
  std::string GetNome(std::string_view cod) const;
  std::string GetDescricao(std::string_view cod) const;
  // The description with every "#" shown as the goal's value in yellow.
  std::string GetDescricaoReplace(std::string_view cod, int n) const;

  std::array<std::string, kSlots> arrayDeNomes;
  std::array<std::string, kSlots> arrayDeDescricoes;
};

}  // namespace game
