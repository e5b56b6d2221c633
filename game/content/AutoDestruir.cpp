/*
 * Queues its object's destruction in Start, reading segundos once there.
 */
#include "game/content/AutoDestruir.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void AutoDestruir::Start() { eng::Destroy(gameObject(), segundos); }

}  // namespace game
