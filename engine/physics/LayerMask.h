#pragma once
// The 32 object layers and masks of layers. Layer names are process-wide: the engine names the
// built-in ones and the game names its own at boot with SetLayerName.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
  }

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer or an index out of range.
  static const std::string& LayerToName(int layer);
  // The mask of the named layers; unknown names are logged and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names (or, with "", clears) one layer; false for an index out of range or a name taken by
  // another layer.
  static bool SetLayerName(int layer, std::string_view name);
  // Back to the built-in names only.
  static void ResetNames();
};

}  // namespace eng
