/*
 * Translates between layer names and indices through one process-wide table, filled with the
 * built-in names on first use. SetLayerName refuses a name held by another layer, so a non-empty
 * name finds at most one.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace eng {

namespace {
using Table = std::array<std::string, LayerMask::kLayerCount>;

void BuiltIn(Table& n) {
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}

Table& Names() {
  static Table names = [] {
    Table n;
    BuiltIn(n);
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would match the first of them, and
  // SetLayerName could not clear a second layer.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= kLayerCount) return none;
  // Refers to the table entry itself, so a later SetLayerName or ResetNames changes the text the
  // caller sees.
  return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int l = NameToLayer(name);
    if (l < 0) {
      Log::Warning("no layer named \"" + std::string(name) + "\"; left out of the mask");
      continue;
    }
    // Unsigned, so that layer 31 can use the top bit. "Water" and "UI" give 16 | 32 = 48.
    mask |= 1u << l;
  }
  return static_cast<int>(mask);
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("layer " + std::to_string(layer) + " is out of range 0..31");
    return false;
  }
  int owner = NameToLayer(name);
  if (owner >= 0 && owner != layer) {
    Log::Error("layer name \"" + std::string(name) + "\" is already layer " + std::to_string(owner));
    return false;
  }
  Names()[static_cast<size_t>(layer)].assign(name);
  return true;
}

void LayerMask::ResetNames() { BuiltIn(Names()); }

}  // namespace eng
