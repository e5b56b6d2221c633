#pragma once
// The track's shared measures: the three lanes, where idle pickups and obstacles wait off the
// track, and the character's capsule. The run, the rides, the bot and the scene builders all
// place things by these, so they are written once.
namespace game::Pista {

// Lanes along z: right, middle, left of a runner going along +x.
inline constexpr float kLarguraFaixa = 1.5f;
inline constexpr float kFaixas[3] = {-kLarguraFaixa, 0.0f, kLarguraFaixa};
// A lane change stops at the outer lanes; a hair of slack absorbs the interpolation's rounding.
inline constexpr float kLimiteFaixa = 1.51f;

// Under the floor, out of sight: pooled coins and items wait here, obstacles further down.
inline constexpr float kParqueColetaveisY = -100.0f;
inline constexpr float kParqueObstaculosY = -200.0f;

// The character's capsule on foot, in the character's own space (the rides set their own).
inline constexpr float kCentroCapsula[3] = {0.16f, -0.18f, 0.0f};
inline constexpr float kRaioCapsula = 0.26f;
inline constexpr float kAlturaCapsula = 1.75f;

// Where the pickups a block offers stand over the track.
inline constexpr float kAlturaItem = 1.5f;

}  // namespace game::Pista
