/*
 * Supplies the clip name and event times that the base Pegadas reads when it adds footstep events.
 */
#include "game/run/PegadasCamelo.h"

namespace game {

namespace {
constexpr const char* kClipes[] = {"correndo"};
constexpr float kTempos[] = {0.081f, 0.332f, 0.495f};
}  // namespace

std::span<const char* const> PegadasCamelo::Clipes() const { return kClipes; }
std::span<const float> PegadasCamelo::Tempos() const { return kTempos; }

}  // namespace game
