// A menu-like screen of 200 controls: one input pass (a pointer move) and one repaint per
// iteration, with the text layouts and glyphs cached after the first frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/services/Application.h"

namespace {
using namespace eng;

// Fifty rows of four controls (a box, two labels and a button) give the 200. The row texts are
// built once in the constructor, so OnGUI does not spend measured time or allocations on joining
// strings.
class Screen200 : public Behaviour {
 public:
  std::shared_ptr<GUISkin> skin = GUISkin::Load("Skins/Interface");
  std::string labels[50];
  Screen200() {
    for (int i = 0; i < 50; ++i) labels[i] = "Conquista " + std::to_string(i) + " — Grüß";
  }
  void OnGUI() override {
    GUI::matrix = Matrix4x4::Scale({1.5f, 1.5f, 1});
    GUI::skin = skin;
    scroll = GUI::BeginScrollView(Rect(0, 0, 720, 1280), scroll, Rect(0, 0, 700, 50 * 100.0f));
    for (int i = 0; i < 50; ++i) {
      float y = i * 100.0f;
      // Every button has the same text and style, so the row index sets the rows apart; each
      // PushID needs its PopID before the next row.
      GUI::PushID(i);
      GUI::Box(Rect(0, y, 700, 96), "", "bgFaixaHorizontal");
      GUI::Label(Rect(10, y + 8, 400, 40), labels[i], "textoNormalEsquerda");
      GUI::Label(Rect(600, y + 10, 50, 50), "", "moeda");
      if (GUI::Button(Rect(420, y + 20, 160, 70), "Vestir", "botao")) ++presses;
      GUI::PopID();
    }
    GUI::EndScrollView();
  }
  Vector2 scroll;
  int presses = 0;
};

void BM_GuiScreen(benchmark::State& state) {
  Engine::Get().Reset();
  Screen::width = 1080;
  Screen::height = 1920;
  GuiSystem& gui = GuiSystem::Install();
  GameObject::Create("screen")->AddComponent<Screen200>();
  // The frames below run only the GUI passes, not Engine::Frame, so pending starts have to be
  // processed by hand here.
  Engine::Get().ProcessStarts();
  auto frame = [&](float x) {
    Input::PushEvent({InputEvent::PointerMove, 0, {x, 900}, KeyCode::None});
    Input::BeginFrame();
    gui.RunPasses();
    Draw2D::Clear();
  };
  for (int i = 0; i < 3; ++i) frame(100.0f + i);  // warm the glyph atlases and layouts
  uint64_t allocs = bench::AllocationCount();
  int n = 0;
  for (auto _ : state) {
    // x cycles through 100 to 106, so the pointer really moves in each iteration: the warm-up ends
    // at 102 and the first measured frame goes to 100.
    frame(100.0f + (n++ % 7));
  }
  state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - allocs) / std::max(1, n);
  state.counters["drawn"] = static_cast<double>(gui.drawList().size());
  Engine::Get().Reset();
}
BENCHMARK(BM_GuiScreen)->Unit(benchmark::kMicrosecond);
}  // namespace
