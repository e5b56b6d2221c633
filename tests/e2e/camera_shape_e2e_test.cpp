// The run and menu cameras on screens of other shapes: the three lanes (and the menu's fans)
// stay on screen on tall phones, and 9:16, the shape they are framed for, looks as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/services/Application.h"
#include "game/GameBoot.h"
#include "game/HeadlessSession.h"
#include "game/run/GameManager.h"
#include "game/shared/CampoDeVisaoPorFormato.h"

namespace {

namespace fs = std::filesystem;

struct Forma {
  const char* nome;
  int largura, altura;
};

class CameraPorFormato : public ::testing::TestWithParam<Forma> {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("zan_e2e_aspecto_" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    eng::Log::SetEcho(false);
    larguraAntes_ = eng::Screen::width;
    alturaAntes_ = eng::Screen::height;
  }
  void TearDown() override {
    sessao_.Close();
    eng::Screen::width = larguraAntes_;
    eng::Screen::height = alturaAntes_;
    fs::remove_all(pasta_);
  }
  fs::path pasta_;
  game::HeadlessSession sessao_;
  int larguraAntes_ = 0, alturaAntes_ = 0;
};

TEST_P(CameraPorFormato, TheThreeLanesStayOnScreenOnceTheRunCameraTakesOver) {
  const Forma f = GetParam();
  game::GameOptions o;
  o.startRun = true;
  ASSERT_TRUE(sessao_.Open(pasta_, 5, o));
  eng::Screen::width = f.largura;
  eng::Screen::height = f.altura;
  ASSERT_TRUE(sessao_.LoadScene("Jogo"));
  game::GameManager* gm = nullptr;
  // The menu camera flies in to the run camera's view: the hand-over must not jump.
  float fovDoMenu = -1.0f;
  for (int i = 0; i < 20 * 30 && !(gm && gm->afastouCamera); ++i) {
    if (eng::Camera* c = eng::Camera::main(); c && c->gameObject()->name() == "CameraMenu") fovDoMenu = c->fieldOfView;
    sessao_.Step(1.0 / 30.0);
    gm = game::GameManager::GetGameManager();
  }
  ASSERT_TRUE(gm && gm->afastouCamera) << "the start sequence never handed the camera over";
  sessao_.Step(1.0 / 30.0);
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(fovDoMenu, cam->fieldOfView, 0.5f) << "the view zooms at the hand-over";
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->gameObject()->name(), "CameraPartida");
  eng::GameObject* jogador = eng::GameObject::FindWithTag("Player");
  ASSERT_NE(jogador, nullptr);

  const float x = jogador->transform()->position().x;
  // The lanes' outer edges on the ground beside the runner (lane centres ±1.5, 1.5 wide).
  for (float z : {-2.25f, 2.25f}) {
    const eng::Vector3 v = cam->WorldToViewportPoint({x, 0.0f, z});
    EXPECT_GT(v.z, 0.0f);
    EXPECT_GE(v.x, 0.0f) << "edge z=" << z << " is off the left of the screen";
    EXPECT_LE(v.x, 1.0f) << "edge z=" << z << " is off the right of the screen";
  }
  if (f.largura * 16 == f.altura * 9) {
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f) << "the reference shape keeps its look";
  }
  // The view is no narrower than at 9:16 and no wider than it needs to be.
  const float aspecto = static_cast<float>(f.largura) / static_cast<float>(f.altura);
  const float base = game::CampoDeVisaoPorFormato::kFormatoReferencia;
  const float meiaHorizontal = std::atan(std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f) * aspecto);
  const float meiaReferencia = std::atan(std::tan(30.0f * 3.14159265f / 180.0f) * base);
  if (aspecto < base) {
    EXPECT_NEAR(meiaHorizontal, meiaReferencia, 1e-4f);
  } else {
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f) << "wider screens see more at the sides already";
  }
}

TEST_P(CameraPorFormato, TheMenuKeepsItsWidthToo) {
  // The fans beside him in the menu: its horizontal view is the one framed at 9:16.
  const Forma f = GetParam();
  ASSERT_TRUE(sessao_.Open(pasta_, 5, game::GameOptions{}));
  eng::Screen::width = f.largura;
  eng::Screen::height = f.altura;
  ASSERT_TRUE(sessao_.LoadScene("Jogo"));
  for (int i = 0; i < 30; ++i) sessao_.Step(1.0 / 30.0);
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_EQ(cam->gameObject()->name(), "CameraMenu");
  const float aspecto = static_cast<float>(f.largura) / static_cast<float>(f.altura);
  EXPECT_NEAR(cam->fieldOfView, game::CampoDeVisaoPorFormato::Vertical(44.0f, aspecto), 1e-3f);
  if (f.largura * 16 >= f.altura * 9) {
    EXPECT_FLOAT_EQ(cam->fieldOfView, 44.0f) << "9:16 and wider screens keep the menu's look";
  }
}

INSTANTIATE_TEST_SUITE_P(Formas, CameraPorFormato,
                         ::testing::Values(Forma{"nove_por_dezesseis", 720, 1280}, Forma{"telefone_19_5", 720, 1560},
                                           Forma{"telefone_21", 720, 1680}, Forma{"tablet_3_4", 960, 1280},
                                           Forma{"telefone_390x844", 1170, 2532}),
                         [](const ::testing::TestParamInfo<Forma>& i) { return std::string(i.param.nome); });

}  // namespace
