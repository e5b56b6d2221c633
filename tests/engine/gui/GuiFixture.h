#pragma once
// A 720x1280 screen with one object whose OnGUI runs a test's lambda, driven through whole
// engine frames and the input path.
#include <functional>

#include "EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/services/Application.h"

class GuiProbe : public eng::Behaviour {
 public:
  std::function<void()> body;
  void OnGUI() override {
    if (body) body();
  }
};

class GuiTestBase : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::GuiSystem::Install();
    eng::Screen::width = 720;
    eng::Screen::height = 1280;
    eng::GUIUtility::hotControl = 0;
    probe = eng::GameObject::Create("probe")->AddComponent<GuiProbe>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::Draw2D::Clear();
  }
  // GUI space at identity: screen pixels, top-left; Input wants bottom-left.
  static eng::Vector2 Px(float x, float yTop) { return {x, 1280.0f - yTop}; }
  void Down(float x, float y) {
    eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, Px(x, y), eng::KeyCode::None});
  }
  void Move(float x, float y) {
    eng::Input::PushEvent({eng::InputEvent::PointerMove, 0, Px(x, y), eng::KeyCode::None});
  }
  void Up(float x, float y) { eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, Px(x, y), eng::KeyCode::None}); }
  void Frames(int n = 1) { eng::GuiTest::RunFrames(n); }
  const eng::GuiDrawCommand* Find(std::string_view k) { return eng::GuiTest::Find(k); }

  GuiProbe* probe = nullptr;
};
