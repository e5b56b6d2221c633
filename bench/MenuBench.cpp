// The heaviest menu screen, the achievement list, in the game scene: one input pass (a pointer
// move) and one repaint per iteration with the list scrolled to its middle; time and heap
// allocations per frame once its texts are laid out.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/services/Application.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/frontend/GUIMenuConquistas.h"
#include "game/frontend/MenuPrincipal.h"

static void BM_GuiScreenConquistas(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path pasta = fs::temp_directory_path() / "zan_bench_conquistas";
  fs::remove_all(pasta);
  eng::Log::SetEcho(false);
  eng::Screen::width = 1080;
  eng::Screen::height = 1920;
  game::HeadlessSession sessao;
  if (!sessao.Open(pasta, 3, {}) || !sessao.LoadScene("Jogo")) {
    state.SkipWithError("the game could not start headless");
    return;
  }
  while (eng::Time::time < 1.5) sessao.Step(1.0 / 60.0);
  game::MenuPrincipal* menu = game::MenuPrincipal::GetInstance();
  if (!menu) {
    state.SkipWithError("no main menu in the game scene");
    return;
  }
  menu->AbrirSubMenu("MenuConquistas");
  for (int i = 0; i < 3; ++i) sessao.Step(1.0 / 60.0);
  auto* lista = menu->GetComponent<game::GUIMenuConquistas>();
  if (!lista) {
    state.SkipWithError("the achievement list did not open");
    return;
  }
  lista->posicaoDoScroll.y = 1500.0f;

  eng::GuiSystem& gui = eng::GuiSystem::Get();
  auto frame = [&](float x) {
    eng::Input::PushEvent({eng::InputEvent::PointerMove, 0, {x, 900}, eng::KeyCode::None});
    eng::Input::BeginFrame();
    gui.RunPasses();
    eng::Draw2D::Clear();
  };
  for (int i = 0; i < 3; ++i) frame(100.0f + i);  // lay the rows' texts out once
  const uint64_t antes = bench::AllocationCount();
  int n = 0;
  for (auto _ : state) frame(100.0f + static_cast<float>(n++ % 7));
  state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - antes) / std::max(1, n);
  state.counters["drawn"] = static_cast<double>(gui.drawList().size());
  sessao.Close();
  fs::remove_all(pasta);
}
BENCHMARK(BM_GuiScreenConquistas)->Unit(benchmark::kMicrosecond);
