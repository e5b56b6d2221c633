#pragma once
// Where the executable meets the game: registering the game's classes, templates and
// scenes; the options of the command line are in game/run/GameOptions.h.
#include <string>

#include "game/run/GameOptions.h"

namespace game {

// Registers component classes, object templates and scenes ("Jogo", …). Idempotent.
void RegisterGame();
// The scene the program opens when none is asked for.
std::string FirstScene();
// Starts decoding what the first scene shows, on worker threads; callable from any thread
// before the scene is built (the start-up does it while the window opens).
void PrefetchFirstScene();

}  // namespace game
