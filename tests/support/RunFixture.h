#pragma once
// A clean engine world per test and small helpers to drive frames and input.
#include "EngineFixture.h"
#include "engine/services/Application.h"
#include "game/player/PlayerController.h"
#include "game/run/RunRegistry.h"

namespace runtest {

class RunFixture : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Screen::width = 540;
    eng::Screen::height = 960;
    game::PlayerController::Resetar();
    game::RegisterRunComponents();
  }
  // Run tests step at 60 Hz unless they say otherwise.
  void Frame(double dt = 1.0 / 60.0) { EngineTest::Frame(dt); }
  void Frames(int n, double dt = 1.0 / 60.0) { EngineTest::Frames(n, dt); }
  void Seconds(double s, double dt = 1.0 / 60.0) { Frames(static_cast<int>(s / dt + 0.5), dt); }

  static void Pointer(eng::InputEvent::Type t, float x, float y) {
    eng::InputEvent e{t};
    e.position = {x, y};
    eng::Input::PushEvent(e);
  }
  // A key pressed in the next frame; it stays held until the input is reset.
  static void Key(eng::KeyCode k) {
    eng::InputEvent e{eng::InputEvent::KeyDown};
    e.key = k;
    eng::Input::PushEvent(e);
  }
};

}  // namespace runtest
