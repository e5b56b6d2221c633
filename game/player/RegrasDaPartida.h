#pragma once
// The rules of the run under way that the character and its HUD follow. The daily run sets
// them as its scene is built (it sits above the player): on foot, and no revive.
namespace game {

struct RegrasDaPartida {
  static inline bool corridaDiaria = false;
};

}  // namespace game
