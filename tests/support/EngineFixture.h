#pragma once
// A clean engine world per test, and frames driven by hand.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().Reset();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Log::Clear();
    eng::Random::InitState(1234);
  }
  void TearDown() override {
    eng::Engine::Get().Reset();
    eng::Time::Reset();
    eng::Input::Reset();
  }
  // One whole frame of `dt` seconds (input, starts, fixed steps, Update, routines, end of frame).
  void Frame(double dt = 0.02) {
    eng::Input::BeginFrame();
    clock_ += dt;
    eng::Engine::Get().Frame(dt, clock_);
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  double clock_ = 0.0;
};

}  // namespace testsupport
