#include <gtest/gtest.h>

#include "game/run/GameManager.h"

// The first sweep interpolates the menu camera's recorded angles plainly; read from [0, 360)
// they must be taken in the turn nearest the target, or a camera already near −68.5° (read as
// 295°) would spin a whole turn in half a second.
TEST(CameraSweep, RecordedAnglesAreTakenInTheTurnNearestTheTarget) {
  struct Case {
    float lido, alvo, esperado;
  };
  const Case cases[] = {
      {295.0f, -68.5f, -65.0f},                       // just past the target: a few degrees, not a full turn
      {20.0f, -68.5f, 20.0f},                         // already in the target's turn: unchanged
      {111.0f, -68.5f, 111.0f},                       // at the far edge of the turn: unchanged
      {112.0f, -68.5f, -248.0f}, {6.0f, 4.0f, 6.0f},  // pitch slightly above
      {350.0f, 4.0f, -10.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(game::GameManager::YawInicialDaVarredura(c.lido, c.alvo), c.esperado, 1e-4f) << c.lido;
}
