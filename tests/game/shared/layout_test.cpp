// The reference space's fit to the screen, with and without the player's adjustment.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/services/Application.h"
#include "engine/services/PlayerPrefs.h"
#include "game/shared/GUIRects.h"

namespace {

// The layout, the screen size and the preferences are global state, so each test starts with a
// reset layout and an empty store in a folder named after the test. TearDown puts the screen back
// to 540x960 for whatever runs next in the same process.
class Layout : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zan_layout_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    eng::PlayerPrefs::Open(dir_);
    game::GUIRects::Reset();
  }
  void TearDown() override {
    game::GUIRects::Reset();
    // The store is closed before its folder is deleted, so no file in there is still open.
    eng::PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
    eng::Screen::width = 540;
    eng::Screen::height = 960;
  }
  static game::GUIRects* Build(int w, int h) {
    // The size has to be set before NewInstance(), which computes the matrix from it.
    eng::Screen::width = w;
    eng::Screen::height = h;
    return game::GUIRects::NewInstance();
  }
  std::filesystem::path dir_;
};

struct Caso {
  int w, h;
  float ajuste;  // < 0: nothing stored
  float sx, sy, ox, oy;
};

// A screen narrower than 9:16 fills both axes separately: 1080x2340 gives 1080/720 = 1.5 and
// 2340/1280 = 1.828125. A wider one uses the height for both axes and centres the rest: 1536x2048
// gives 2048/1280 = 1.6, a width of 1152 and a left margin of (1536 - 1152) / 2 = 192. An
// adjustment of 0.9 on 1080x1920 gives 1.35 and margins of 54 and 96.
TEST_F(Layout, MatrixFitsEachScreenAndScalesAboutItsCentre) {
  const Caso casos[] = {
      {1080, 1920, -1, 1.5f, 1.5f, 0, 0},
      {1080, 2340, -1, 1.5f, 1.828125f, 0, 0},
      {1536, 2048, -1, 1.6f, 1.6f, 192, 0},
      {1920, 1080, -1, 0.84375f, 0.84375f, 656.25f, 0},
      {1080, 1920, 1.0f, 1.5f, 1.5f, 0, 0},
      {1080, 1920, 0.9f, 1.35f, 1.35f, 54, 96},
      {1536, 2048, 0.9f, 1.44f, 1.44f, 249.6f, 102.4f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " adj " << c.ajuste);
    // The rows share one store, and a row without an adjustment must not read a value left by
    // another.
    eng::PlayerPrefs::DeleteAll();
    if (c.ajuste >= 0) eng::PlayerPrefs::SetFloat(game::GUIRects::kChaveAjuste, c.ajuste);
    game::GUIRects* r = Build(c.w, c.h);
    const eng::Matrix4x4& m = r->matrix;
    // Entries 0 and 5 hold the x and y scale, 12 and 13 the offset in screen pixels.
    EXPECT_NEAR(m.m[0], c.sx, 1e-4);
    EXPECT_NEAR(m.m[5], c.sy, 1e-4);
    EXPECT_NEAR(m.m[12], c.ox, 1e-2);
    EXPECT_NEAR(m.m[13], c.oy, 1e-2);
    // Reference corners land where the scale and offset say.
    const eng::Vector2 fim = r->ParaTela({720, 1280});
    EXPECT_NEAR(fim.x, c.ox + 720 * c.sx, 1e-2);
    EXPECT_NEAR(fim.y, c.oy + 1280 * c.sy, 1e-2);
  }
}

// AtualizarMatriz() must start from the plain fit each time. If it multiplied the current matrix,
// the second 0.9 would give 1.5 x 0.81 = 1.215 instead of 1.35.
TEST_F(Layout, AdjustmentDoesNotCompoundAndBadStoredValuesReadAsOne) {
  game::GUIRects* r = Build(1080, 1920);
  r->AtualizarMatriz(0.9f);
  const eng::Matrix4x4 uma = r->matrix;
  r->AtualizarMatriz(0.9f);
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(r->matrix.m[i], uma.m[i]);

  // NaN fails every ordered comparison, so a check written only as "too small or too large" would
  // let it through. 0.49 and 1.51 show that values only slightly out of range are dropped to 1,
  // not clamped to the nearest limit.
  for (float ruim : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f, -1.0f,
                     0.49f, 1.51f, 40.0f}) {
    SCOPED_TRACE(ruim);
    eng::PlayerPrefs::SetFloat(game::GUIRects::kChaveAjuste, ruim);
    EXPECT_EQ(game::GUIRects::LerAjusteArmazenado(), 1.0f);
    game::GUIRects* b = Build(1080, 1920);
    EXPECT_NEAR(b->matrix.m[0], 1.5f, 1e-5);
    EXPECT_NEAR(b->matrix.m[12], 0.0f, 1e-5);
  }
}

// A screen with a zero side must give 1 and not a division by zero.
TEST_F(Layout, RatioIsLongOverShortAndComputedOnce) {
  for (auto [w, h, esperado] : {std::tuple{720, 1280, 1280.0f / 720},
                                {1280, 720, 1280.0f / 720},
                                {800, 800, 1.0f},
                                {0, 0, 1.0f},
                                {720, 0, 1.0f}}) {
    // The ratio is kept after the first call, so each row needs a reset before it can be computed
    // again.
    game::GUIRects::Reset();
    eng::Screen::width = w;
    eng::Screen::height = h;
    EXPECT_NEAR(game::GUIRects::GetRatio(), esperado, 1e-5) << w << "x" << h;
    // Cached for the process: a new window size does not change it.
    eng::Screen::width = 100;
    eng::Screen::height = 1000;
    EXPECT_NEAR(game::GUIRects::GetRatio(), esperado, 1e-5);
  }
  // A 9:16 screen maps its whole width (the narrower test is strict).
  game::GUIRects* r = Build(720, 1280);
  EXPECT_EQ(r->w, 720.0f);
  EXPECT_EQ(r->btJogar, eng::Rect(243, 570, 234, 500));
}

// A resized window, full screen or a turned phone: the layout every screen points at is rebuilt
// in place for the new size, and the adjustment in use stays.
TEST_F(Layout, FollowsANewScreenSizeInPlaceKeepingTheAdjustment) {
  eng::PlayerPrefs::SetFloat(game::GUIRects::kChaveAjuste, 0.9f);
  game::GUIRects* r = Build(540, 960);
  // The return value tells whether a rebuild happened.
  EXPECT_FALSE(game::GUIRects::AcompanharTela()) << "same size: nothing to do";
  struct Tela {
    int w, h;
    // For 1100x960 the height decides: 960/1280 = 0.75, so the area is 540 wide, or 486 after the
    // 0.9, with margins of (1100 - 486) / 2 = 307 and 960 x 0.05 = 48. 390x844 is narrower than
    // 9:16, so there the width decides.
    float sx, ox, oy;  // with the 0.9 adjustment
  } const telas[] = {{1100, 960, 0.75f * 0.9f, (1100 - 540 * 0.9f) * 0.5f, 48.0f},
                     {900, 600, 337.5f / 720 * 0.9f, (900 - 337.5f * 0.9f) * 0.5f, 30.0f},
                     {390, 844, 390.0f / 720 * 0.9f, 19.5f, 42.2f}};
  for (const Tela& t : telas) {
    SCOPED_TRACE(std::to_string(t.w) + "x" + std::to_string(t.h));
    eng::Screen::width = t.w;
    eng::Screen::height = t.h;
    // Nothing else runs between the size change and these checks, so GetInstance() itself has to
    // notice the new size and rebuild the same object. That also refreshes the ratio, which
    // GetRatio() alone would return unchanged.
    EXPECT_EQ(game::GUIRects::GetInstance(), r) << "screens keep their pointer";
    EXPECT_NEAR(r->matrix.m[0], t.sx, 1e-4);
    EXPECT_NEAR(r->matrix.m[12], t.ox, 1e-2);
    EXPECT_NEAR(r->matrix.m[13], t.oy, 1e-2);
    EXPECT_EQ(r->btJogar, eng::Rect(243, 570, 234, 500));
    EXPECT_NEAR(game::GUIRects::GetRatio(), static_cast<float>(std::max(t.w, t.h)) / std::min(t.w, t.h), 1e-5);
  }
  // A factor being chosen on the adjustment screen, not yet stored, survives a resize too.
  r->AtualizarMatriz(1.2f);
  eng::Screen::width = 720;
  eng::Screen::height = 1280;
  EXPECT_TRUE(game::GUIRects::AcompanharTela());
  EXPECT_NEAR(r->matrix.m[0], 1.2f, 1e-5);
  EXPECT_NEAR(r->matrix.m[12], -72.0f, 1e-3);
}

}  // namespace
