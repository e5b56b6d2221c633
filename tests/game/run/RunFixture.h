#pragma once
// A clean engine world per test and small helpers to drive frames and input.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/player/PlayerController.h"
#include "game/run/RunRegistry.h"

namespace runtest {

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().Reset();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Log::Clear();
    eng::Random::InitState(1234);
    eng::Screen::width = 540;
    eng::Screen::height = 960;
    game::PlayerController::Resetar();
    game::RegisterRunComponents();
  }
  void TearDown() override { eng::Engine::Get().Reset(); }

  void Frame(double dt = 1.0 / 60.0) {
    eng::Input::BeginFrame();
    now_ += dt;
    eng::Engine::Get().Frame(dt, now_);
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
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

  double now_ = 0.0;
};

}  // namespace runtest
