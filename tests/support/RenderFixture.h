#pragma once
// A clean world with the null renderer and a portrait screen, for render and animation tests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Application.h"

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().Reset();
    eng::Time::Reset();
    eng::Screen::width = 720;
    eng::Screen::height = 1280;
    eng::RenderSettings::Reset();
    eng::RenderSystem::Ensure();
  }
  void TearDown() override { eng::Engine::Get().Reset(); }
  // One engine frame of dt seconds (Update, LateUpdate, render, end of frame).
  void Frame(double dt = 0.02) {
    now_ += dt;
    eng::Engine::Get().Frame(dt, now_);
  }
  const eng::RenderStats& Stats() const { return eng::RenderSystem::Get().lastFrame(); }

 private:
  double now_ = 0.0;
};

inline void ExpectNear(const eng::Vector3& a, const eng::Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
