// The main menu and its submenus on a 720x1280 screen, driven through the input path: the
// bar's slide and the character button, the blinking invitation, the options' snapping and
// language cycle, and which achievement rows are drawn for a scroll position.
#include <gtest/gtest.h>

#include <string>

#include "MenuScreenFixture.h"
#include "ProgressionFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTesting.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/services/Application.h"
#include "game/frontend/GUIGamepad.h"
#include "game/frontend/GUIMenuConquistas.h"
#include "game/frontend/GUIMenuOptions.h"
#include "game/frontend/GUIMenuPrincipal.h"
#include "game/frontend/SubMenuPrincipal.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosConquistas.h"
#include "game/online/ReceptorOnline.h"
#include "game/progression/Conquista.h"
#include "game/progression/PlayerInfo.h"
#include "game/progression/SistemaConquistas.h"
#include "game/progression/SocialHelper.h"
#include "game/shared/GUIRects.h"

namespace {

using game::GUIMenuPrincipal;

// A submenu of the scene that closes on Back by itself, as the ride and visual menus do.
class SubMenuDeTeste : public game::SubMenuPrincipal {
 public:
  void Awake() override {
    SubMenuPrincipal::Awake();
    SetEnabled(false);
  }
  void Update() override {
    if (eng::Input::GetButtonDown("Back")) Fechar();
  }
};
using game::TextosEnum;

class Menus : public progtest::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    progtest::TelaDeMenuEmIngles();
    menu = eng::GameObject::Create("MenuPrincipal")->AddComponent<GUIMenuPrincipal>();
    Frames(2);
  }
  void TearDown() override {
    ProgressionTest::TearDown();
    game::GUIRects::Reset();
    eng::Draw2D::Clear();
  }
  void Frames(int n) { eng::GuiTest::RunFrames(n, 1.0 / 60.0); }
  static const eng::GuiDrawCommand* Find(std::string_view k) { return eng::GuiTest::Find(k); }
  static bool Click(std::string_view k) { return eng::GuiTest::Click(k, 1); }
  // The submenu buttons sit on the bar, below the screen until it slides up.
  void MostrarBarra() {
    ASSERT_TRUE(Click("btAba"));
    Frames(20);
    ASSERT_TRUE(menu->menuVisivel);
  }

  GUIMenuPrincipal* menu = nullptr;
};

// What the online service sends reaches the open main menu, which merges a board's value that
// is not lower than the profile's; once the menu is gone nobody is found.
TEST_F(Menus, TheOpenMenuTakesWhatTheOnlineServiceSends) {
  game::ReceptorOnline* r = game::ReceptorOnline::Atual();
  ASSERT_EQ(r, static_cast<game::ReceptorOnline*>(menu));
  game::PlayerInfo& p = game::PlayerInfo::GetPlayerInfo();
  p.SetMaxPontos(100);
  r->RecebeuLeaderboard(game::SocialHelper::GetCodigoPlacar(game::PlacaresSociais::MELHOR_PONTUACAO), 250);
  EXPECT_EQ(p.GetMaxPontos(), 250);
  r->RecebeuLeaderboard(game::SocialHelper::GetCodigoPlacar(game::PlacaresSociais::MELHOR_PONTUACAO), 90);
  EXPECT_EQ(p.GetMaxPontos(), 250);
  eng::Engine::Get().DestroyImmediate(menu->gameObject());
  menu = nullptr;
  EXPECT_EQ(game::ReceptorOnline::Atual(), nullptr);
}

TEST_F(Menus, BarSlidesInWholeUnitsUpAndSmoothlyDown) {
  struct Caso {
    float y, dt, mostrar, esconder;
  } casos[] = {{100, 1.0f / 60, 91, 108.333f}, {3, 1.0f / 60, -5, 11.333f}, {0.5f, 0.0f, 0, 0.5f}};
  for (const Caso& c : casos) {
    EXPECT_EQ(GUIMenuPrincipal::PassoMostrar(c.y, c.dt), c.mostrar) << c.y;
    EXPECT_NEAR(GUIMenuPrincipal::PassoEsconder(c.y, c.dt), c.esconder, 1e-3) << c.y;
  }
}

TEST_F(Menus, TabShowsTheBarIgnoresPressesWhileItSlidesAndTheCharacterHidesIt) {
  ASSERT_FALSE(menu->menuVisivel);
  EXPECT_EQ(menu->yMenu, 100.0f);
  ASSERT_TRUE(Click("btAba"));
  EXPECT_TRUE(menu->BarraMovendo());
  EXPECT_LT(menu->yMenu, 100.0f);
  EXPECT_FALSE(Click("btAba")) << "while sliding the tab is a plain picture";
  Frames(20);
  EXPECT_TRUE(menu->menuVisivel);
  EXPECT_EQ(menu->yMenu, 0.0f);
  EXPECT_EQ(menu->seta, menu->setaBaixo);
  ASSERT_NE(Find("btStats"), nullptr);
  EXPECT_TRUE(Find("btStats")->Visible().height > 80) << "the bar's buttons are on screen";

  // Touching the character with the bar up puts the bar away instead of starting a run.
  ASSERT_TRUE(Click("btJogar"));
  Frames(20);
  EXPECT_FALSE(menu->menuVisivel);
  EXPECT_EQ(menu->yMenu, 100.0f);
  EXPECT_FALSE(menu->destroying());

  // Space, the keyboard's touch on the character, does the same.
  MostrarBarra();
  eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::Space});
  Frames(1);
  eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, eng::KeyCode::Space});
  Frames(20);
  EXPECT_FALSE(menu->menuVisivel);
  EXPECT_FALSE(menu->destroying()) << "Space started a run with the bar up";
}

TEST_F(Menus, BackWithTheBarAwayAsksBeforeQuittingExceptOnAndroid) {
  struct Caso {
    eng::RuntimePlatform plataforma;
    bool pergunta;
  } casos[] = {{eng::RuntimePlatform::LinuxPlayer, true},
               {eng::RuntimePlatform::IPhonePlayer, true},
               {eng::RuntimePlatform::Android, false}};
  for (const Caso& c : casos) {
    eng::Application::SetPlatformOverride(c.plataforma);
    eng::Application::ClearQuit();
    menu->msgDeSair = false;
    eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::Escape});
    eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, eng::KeyCode::Escape});
    Frames(4);
    EXPECT_EQ(menu->msgDeSair, c.pergunta) << static_cast<int>(c.plataforma);
    EXPECT_EQ(eng::Application::quitRequested(), !c.pergunta) << static_cast<int>(c.plataforma);
  }
  eng::Application::SetPlatformOverride(std::nullopt);
  eng::Application::ClearQuit();
}

// The ride menu is made before the main menu here, so it cannot find it when it is created.
TEST_F(Menus, ARideMenuOfTheSceneOpensByItsNameAndItsBackPressStaysWithIt) {
  eng::Destroy(menu->gameObject());
  Frames(1);
  auto* rides = eng::GameObject::Create("MenuTransportes")->AddComponent<SubMenuDeTeste>();
  menu = eng::GameObject::Create("MenuPrincipal")->AddComponent<GUIMenuPrincipal>();
  Frames(2);
  MostrarBarra();
  ASSERT_TRUE(Click("btTransportes"));
  EXPECT_TRUE(rides->enabled());
  EXPECT_TRUE(menu->TemSubMenuAberto());
  eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::Escape});
  eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, eng::KeyCode::Escape});
  Frames(20);
  EXPECT_FALSE(rides->enabled());
  EXPECT_FALSE(menu->TemSubMenuAberto());
  EXPECT_TRUE(menu->menuVisivel) << "the press that closed the ride menu does not also put the bar away";
}

TEST_F(Menus, InvitationBlinksOnATwoSecondTriangleAndHidesWithTheBarUp) {
  struct Caso {
    double t;
    float alfa;
  } casos[] = {{0, 0}, {0.25, 0.25}, {1, 1}, {1.5, 0.5}, {2, 0}, {3.75, 0.25}};
  for (const Caso& c : casos) EXPECT_NEAR(GUIMenuPrincipal::AlfaDoConvite(c.t), c.alfa, 1e-5) << c.t;

  const std::string convite = game::Textos::GetInstance().GetTexto(TextosEnum::FR002);
  const eng::GuiDrawCommand* l = Find(convite);
  ASSERT_NE(l, nullptr);
  EXPECT_NEAR(l->alpha, GUIMenuPrincipal::AlfaDoConvite(eng::Time::time), 1e-4);
  menu->yMenu = 0;
  menu->menuVisivel = true;
  Frames(1);
  EXPECT_EQ(Find(convite), nullptr);
}

TEST_F(Menus, EmptyGamepadListFocusesNothingAndTheFocusWrapsBothWays) {
  game::GUIGamepad::arrayBotoesDisponiveis.clear();
  game::GUIGamepad::AlternarBotaoAtivo(1);
  game::GUIGamepad::AlternarBotaoAtivo(-1);
  EXPECT_EQ(game::GUIGamepad::GetIndice(), 0);
  EXPECT_EQ(game::GUIGamepad::GetBotaoAtivo(), "");
  game::GUIGamepad::arrayBotoesDisponiveis = {"a", "b", "c"};
  game::GUIGamepad::SetIndice(2);
  game::GUIGamepad::AlternarBotaoAtivo(1);
  EXPECT_EQ(game::GUIGamepad::GetBotaoAtivo(), "a");
  game::GUIGamepad::AlternarBotaoAtivo(-1);
  EXPECT_EQ(game::GUIGamepad::GetBotaoAtivo(), "c");
  game::GUIGamepad::AlternarBotaoAtivo(0);
  EXPECT_EQ(game::GUIGamepad::GetBotaoAtivo(), "c");
  game::GUIGamepad::arrayBotoesDisponiveis.clear();
}

TEST_F(Menus, OptionsSnapOnAnyReleaseAndTheLanguageCyclesWithEveryText) {
  MostrarBarra();
  ASSERT_TRUE(Click("btOptions"));
  auto* op = menu->GetComponent<game::GUIMenuOptions>();
  ASSERT_NE(op, nullptr);
  ASSERT_TRUE(menu->TemSubMenuAberto());
  game::Opcoes& o = *op->opcoes;
  ASSERT_TRUE(o.GetAudio());
  ASSERT_TRUE(o.GetVibrar());
  ASSERT_FALSE(o.GetModoEconomico());
  // A release anywhere applies: exactly 0.5 is off, just past the middle is on, a slider
  // let go on its own side snaps back.
  op->audioSlider = 0.5f;
  op->vibrarSlider = 0.8f;
  op->modoEconomicoSlider = 0.51f;
  eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, {30, 30}, eng::KeyCode::None});
  eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, {30, 30}, eng::KeyCode::None});
  Frames(3);
  EXPECT_FALSE(o.GetAudio());
  EXPECT_EQ(op->audioSlider, 0.0f);
  EXPECT_TRUE(o.GetVibrar());
  EXPECT_EQ(op->vibrarSlider, 1.0f);
  EXPECT_TRUE(o.GetModoEconomico());
  EXPECT_EQ(op->modoEconomicoSlider, 1.0f);

  // English back to French and round again, the title switching in the next pass.
  ASSERT_TRUE(Click("btIdiomaAnterior"));
  EXPECT_EQ(o.GetIdioma(), game::Idioma::FRENCH);
  EXPECT_NE(Find("Paramètres"), nullptr);
  EXPECT_NE(Find("Français"), nullptr);
  ASSERT_TRUE(Click("btIdiomaProximo"));
  EXPECT_EQ(o.GetIdioma(), game::Idioma::ENGLISH);
  EXPECT_NE(Find("Settings"), nullptr);

  // A phone sending the game to the background keeps what was changed while it is open.
  EXPECT_EQ(eng::PlayerPrefs::GetString(game::PlayerInfo::kChave).find("\"a\":false"), std::string::npos);
  eng::Application::NotifyPause(true);
  eng::Application::NotifyPause(false);
  EXPECT_NE(eng::PlayerPrefs::GetString(game::PlayerInfo::kChave).find("\"a\":false"), std::string::npos);
  op->audioSlider = 1.0f;

  // Closing saves, and the main menu draws again.
  ASSERT_TRUE(Click("btVoltar"));
  EXPECT_FALSE(menu->TemSubMenuAberto());
  EXPECT_FALSE(op->enabled());
  EXPECT_NE(eng::PlayerPrefs::GetString(game::PlayerInfo::kChave).find("\"a\":true"), std::string::npos)
      << eng::PlayerPrefs::GetString(game::PlayerInfo::kChave);
  ASSERT_TRUE(Click("btOptions"));
  EXPECT_EQ(menu->GetComponent<game::GUIMenuOptions>(), op) << "opened again, the same menu";
}

TEST_F(Menus, AchievementRowsAreDrawnOnlyWhileTheirBottomEdgeIsInSight) {
  struct Caso {
    int i;
    float scroll;
    bool visivel;
  } casos[] = {{3, 500, false},  {3, 480, true}, {12, 490, true}, {4, 500, true}, {12, 500, true},
               {13, 500, false}, {0, 0, true},   {7, 0, true},    {8, 0, false}};
  for (const Caso& c : casos)
    EXPECT_EQ(game::GUIMenuConquistas::LinhaVisivel(c.i, c.scroll), c.visivel) << c.i << " at " << c.scroll;

  MostrarBarra();
  ASSERT_TRUE(Click("btConquistas"));
  auto* mc = menu->GetComponent<game::GUIMenuConquistas>();
  ASSERT_NE(mc, nullptr);
  ASSERT_NE(mc->conquistas, nullptr);
  ASSERT_EQ(mc->conquistas->size(), 34u);
  EXPECT_EQ(mc->hListaConquistas, 34 * 120);
  auto desenhadas = [&] {
    int n = 0;
    for (const auto& c : eng::GuiTest::LastRepaint().commands())
      if (c.style == "iconeConquistaPB" || c.style == "bgFaixaHorizontal") ++n;
    return n;
  };
  EXPECT_EQ(desenhadas(), 8) << "rows 0-7 at the top";
  mc->posicaoDoScroll.y = 500;
  Frames(1);
  EXPECT_EQ(desenhadas(), 9) << "rows 4-12";
  const std::string nome3 = mc->textosConquistas->GetNome((*mc->conquistas)[3].codigo);
  const std::string nome4 = mc->textosConquistas->GetNome((*mc->conquistas)[4].codigo);
  const auto* r4 = Find(nome4);
  EXPECT_EQ(Find(nome3), nullptr);
  ASSERT_NE(r4, nullptr) << nome4;
  EXPECT_NE(r4->text.find("silver"), std::string::npos) << "not reached yet: silver";

  // Hidden ones show the unknown name and a masked reward until reached.
  mc->posicaoDoScroll.y = 34 * 120;
  Frames(1);
  EXPECT_NE(Find("<color='silver'>?\?\?\?\?</color>"), nullptr);
  EXPECT_NE(Find(game::Textos::GetInstance().GetTexto(TextosEnum::DESCONHECIDO)), nullptr);

  // The down arrow scrolls on from the top.
  mc->posicaoDoScroll.y = 0;
  eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::DownArrow});
  Frames(10);
  eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, eng::KeyCode::DownArrow});
  Frames(1);
  EXPECT_NEAR(mc->posicaoDoScroll.y, 900.0f * 10 / 60, 20.0f);

  // Dragging follows the finger and a flick coasts on after the release, slowing to a stop.
  mc->posicaoDoScroll.y = 0;
  Frames(1);
  eng::Input::PushEvent({eng::InputEvent::PointerDown, 0, {360, 500}, eng::KeyCode::None});
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    eng::Input::PushEvent({eng::InputEvent::PointerMove, 0, {360, 500.0f + 40 * i}, eng::KeyCode::None});
    Frames(1);
  }
  EXPECT_NEAR(mc->posicaoDoScroll.y, 200.0f, 1.0f) << "the list moved with the finger";
  eng::Input::PushEvent({eng::InputEvent::PointerUp, 0, {360, 700}, eng::KeyCode::None});
  Frames(2);
  const float soltou = mc->posicaoDoScroll.y;
  EXPECT_GT(mc->deltaScroll, 0.0f);
  Frames(120);
  EXPECT_GT(mc->posicaoDoScroll.y, soltou + 100.0f) << "it coasted";
  EXPECT_EQ(mc->deltaScroll, 0.0f) << "and stopped";
  const float parado = mc->posicaoDoScroll.y;
  Frames(5);
  EXPECT_EQ(mc->posicaoDoScroll.y, parado);

  // The coast's decay.
  float d = 30;
  int quadros = 0;
  while (d != 0 && quadros < 1000) d = game::GUIMenuConquistas::Desacelerar(d, 1.0f / 60), ++quadros;
  EXPECT_GT(quadros, 60);
  EXPECT_LT(quadros, 1000);
  eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::Escape});
  Frames(1);
  eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, eng::KeyCode::Escape});
  Frames(1);
  EXPECT_FALSE(menu->TemSubMenuAberto()) << "Back closes it";
}

// A hidden achievement shows its own name, description and reward once reached.
TEST_F(Menus, AReachedHiddenAchievementIsUnmasked) {
  MostrarBarra();
  ASSERT_TRUE(Click("btConquistas"));
  auto* mc = menu->GetComponent<game::GUIMenuConquistas>();
  ASSERT_NE(mc, nullptr);
  ASSERT_NE(mc->conquistas, nullptr);
  int oculta = -1;
  for (size_t i = 0; i < mc->conquistas->size() && oculta < 0; ++i)
    if ((*mc->conquistas)[i].escondida) oculta = static_cast<int>(i);
  ASSERT_GE(oculta, 0) << "the catalog has no hidden achievement";
  const game::Conquista c = (*mc->conquistas)[static_cast<size_t>(oculta)];
  const std::string nome = mc->textosConquistas->GetNome(c.codigo);
  ASSERT_TRUE(Click("btVoltar"));
  // Reached: the profile records it and the catalog is read again.
  game::PlayerInfo::GetPlayerInfo().conquistas += c.codigo;
  game::SistemaConquistas::Descartar();
  ASSERT_TRUE(Click("btConquistas"));
  ASSERT_TRUE((*mc->conquistas)[static_cast<size_t>(oculta)].conquistada);
  mc->posicaoDoScroll.y = std::max(0.0f, 120.0f * static_cast<float>(oculta) - 300.0f);
  Frames(1);
  const eng::GuiDrawCommand* linha = Find(nome);
  ASSERT_NE(linha, nullptr) << nome << " is still masked";
  EXPECT_EQ(linha->text.find("silver"), std::string::npos);
}

// The online service's list arrives while the achievements are open: the open list shows
// what it unlocked at once, and reads no entry the sync has replaced.
TEST_F(Menus, AnAchievementSyncedWhileTheListIsOpenShowsReachedThere) {
  MostrarBarra();
  ASSERT_TRUE(Click("btConquistas"));
  auto* mc = menu->GetComponent<game::GUIMenuConquistas>();
  ASSERT_NE(mc, nullptr);
  ASSERT_NE(mc->conquistas, nullptr);
  const game::Conquista c = (*mc->conquistas)[0];
  ASSERT_FALSE(c.conquistada);
  ASSERT_FALSE(c.GetCodigoSocial().empty());
  const std::string nome = mc->textosConquistas->GetNome(c.codigo);
  const eng::GuiDrawCommand* antes = Find("<color='silver'>" + nome + "</color>");
  ASSERT_NE(antes, nullptr) << "not reached yet: silver";
  game::SistemaConquistas::SincronizarConquistas("[" + c.GetCodigoSocial() + "]");
  Frames(2);
  const eng::GuiDrawCommand* depois = Find(nome);
  ASSERT_NE(depois, nullptr) << nome << " is still masked";
  EXPECT_EQ(depois->text.find("silver"), std::string::npos);
  EXPECT_TRUE((*mc->conquistas)[0].conquistada);
  EXPECT_EQ(mc->hListaConquistas, 34 * 120);
  ASSERT_TRUE(Click("btVoltar"));
}

// The stats screen shows each record under Bests and each career total under History.
TEST_F(Menus, TheStatsShowTheRecordsAsRecordsAndTheCareerAsHistory) {
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  pi.maxMoedas = 101;
  pi.maxEsmeraldas = 102;
  pi.maxDistancia = 1303;
  pi.maxPontos = 104;
  pi.moedasTotais = 2201;
  pi.esmeraldasTotais = 2202;
  pi.distanciaTotal = 22303;
  pi.pontosTotais = 2204;
  MostrarBarra();
  ASSERT_TRUE(Click("btStats"));
  Frames(1);
  const auto* bests = Find(game::Textos::GetInstance().GetTexto(TextosEnum::RECORDES));
  const auto* history = Find(game::Textos::GetInstance().GetTexto(TextosEnum::HISTORICO));
  ASSERT_NE(bests, nullptr);
  ASSERT_NE(history, nullptr);
  // Each value on the row of its own name, in its own block.
  struct Caso {
    const char* valor;
    TextosEnum nome;
    bool recorde;
  } const casos[] = {{"101", TextosEnum::MOEDAS, true},         {"102", TextosEnum::ESMERALDAS, true},
                     {"1303 m", TextosEnum::DISTANCIA, true},   {"104", TextosEnum::PONTUACAO, true},
                     {"2201", TextosEnum::MOEDAS, false},       {"2202", TextosEnum::ESMERALDAS, false},
                     {"22303 m", TextosEnum::DISTANCIA, false}, {"2204", TextosEnum::PONTUACAO, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const auto* v = Find(c.valor);
    ASSERT_NE(v, nullptr);
    const bool noBloco =
        c.recorde ? v->rect.y > bests->rect.y && v->rect.y < history->rect.y : v->rect.y > history->rect.y;
    EXPECT_TRUE(noBloco);
    bool naLinha = false;
    for (const auto& cmd : eng::GuiTest::LastRepaint().commands())
      if (cmd.text == game::Textos::GetInstance().GetTexto(c.nome) && std::abs(cmd.rect.y - v->rect.y) < 1.0f)
        naLinha = true;
    EXPECT_TRUE(naLinha) << "beside another name";
  }
}

}  // namespace
