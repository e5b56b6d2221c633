#pragma once
// Shared set-up of the fuzz targets: a quiet log, an in-memory preference store and a clean
// object world between inputs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/SistemaConquistas.h"

namespace fuzz {

inline void Preparar() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  eng::Log::SetEcho(false);
}

inline std::string_view Texto(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void Limpar() {
  eng::Engine::Get().Reset();
  game::PlayerInfo::Descartar();
  eng::Log::Clear();
}

}  // namespace fuzz
