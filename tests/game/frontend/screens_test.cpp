// The screens as the player sees them, headless: the loading screen's character wears what
// the player chose, and the screen adjustment says what to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GuiTesting.h"
#include "engine/gui/TextRenderer.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "game/HeadlessSession.h"
#include "game/content/CenasDaFrente.h"
#include "game/frontend/GUIMenuConquistas.h"
#include "game/frontend/GUIMenuOptions.h"
#include "game/frontend/GUIMenuPrincipal.h"
#include "game/frontend/GUIMenuStats.h"
#include "game/frontend/GUIMenuVisual.h"
#include "game/frontend/GUITelaDePontos.h"
#include "game/frontend/MenuTransportes.h"
#include "game/localization/Idioma.h"
#include "game/localization/TabelasDeTextos.h"
#include "game/localization/Textos.h"
#include "game/player/FalasZandorinho.h"
#include "game/player/PlayerVisual.h"
#include "game/progression/Conforto.h"
#include "game/progression/Opcoes.h"
#include "game/progression/Placar.h"
#include "game/progression/PlayerInfo.h"
#include "game/run/GUIMenuInGame.h"

namespace {

namespace fs = std::filesystem;

class Telas : public ::testing::Test {
 protected:
  void Abrir(game::GameOptions o = {}) {
    pasta_ = fs::temp_directory_path() /
             ("zan_telas_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(::getpid()));
    fs::remove_all(pasta_);
    eng::Log::Clear();
    eng::Log::SetEcho(false);
    eng::Screen::width = 720;
    eng::Screen::height = 1280;
    eng::Application::SetSystemLanguageOverride(eng::SystemLanguage::English);
    ASSERT_TRUE(sessao_.Open(pasta_, 3, o));
  }
  void TearDown() override {
    sessao_.Close();
    eng::Application::ClearSystemLanguageOverride();
    fs::remove_all(pasta_);
  }
  void Quadros(int n) {
    for (int i = 0; i < n; ++i) sessao_.Step(1.0 / 30.0);
  }
  fs::path pasta_;
  game::HeadlessSession sessao_;
};

TEST_F(Telas, TheLoadingScreenShowsHimDressedAsThePlayerDressedHim) {
  Abrir();
  ASSERT_TRUE(sessao_.LoadScene(game::CenasDaFrente::kAnuncios));
  Quadros(3);
  game::PlayerVisual* pv = game::PlayerVisual::GetInstance();
  ASSERT_NE(pv, nullptr) << "nobody dresses the loading screen's character";
  ASSERT_TRUE(pv->cabeca);
  ASSERT_TRUE(pv->cobertura) << "the cap's shadow on the scalp without the cap";
  EXPECT_TRUE(pv->cobertura->activeInHierarchy());
  EXPECT_EQ(pv->cobertura->transform()->parent(), pv->cabeca.get());
  EXPECT_TRUE(pv->OculosVisiveis()) << "dark ovals over the eyes without the glasses";
}

TEST_F(Telas, TheScreenAdjustmentSaysWhatToDo) {
  game::GameOptions o;
  o.adjustScreen = true;
  Abrir(o);
  ASSERT_TRUE(sessao_.LoadScene(game::FirstScene()));
  Quadros(3);
  ASSERT_NE(eng::GuiTest::Find("btAjusteOk"), nullptr) << "not on the adjustment screen";
  const eng::GuiDrawCommand* msg =
      eng::GuiTest::Find(game::Textos::GetInstance().GetTexto(game::TextosEnum::AJUSTE_DE_TELA));
  ASSERT_NE(msg, nullptr) << "no instructions on the adjustment screen";
  EXPECT_NE(msg->text.find("Jump"), std::string::npos);
}

// Every text of every menu screen, the pause panel, and every subtitle, in the five languages on five screen
// shapes, at the normal and the larger text size: its letters stay inside the box they are
// drawn in (and inside their clip), at 12 screen pixels or more, and none is missing.
class TextosNaTela : public Telas {
 protected:
  struct Falha {
    std::string onde;
  };
  void SetUp() override {
    Abrir();
    // Every reward reached: the longest texts and every achievement unmasked.
    game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
    pi.moedas = 1234567;
    ASSERT_TRUE(sessao_.LoadScene("Jogo"));
    Por(1.5);
    eng::TextRenderer::Record(true);
  }
  void TearDown() override {
    eng::TextRenderer::Record(false);
    game::Conforto::Descartar();
    Telas::TearDown();
  }
  void Por(double s) {
    const double fim = eng::Time::unscaledTime + s;
    while (eng::Time::unscaledTime < fim) sessao_.Step(1.0 / 30.0);
  }
  // Measures what one frame draws.
  void Medir(const std::string& tela) {
    eng::TextRenderer::ClearDrawn();
    sessao_.Step(1.0 / 30.0);
    vistos_ += eng::TextRenderer::drawn().size();
    for (const eng::TextRenderer::Drawn& d : eng::TextRenderer::drawn()) {
      if (d.ink.width <= 0) continue;
      constexpr float kFolga = 2.0f;  // glyph edges snap to pixels
      const eng::Rect& b = d.box;
      const bool dentro = d.ink.x >= b.x - kFolga && d.ink.y >= b.y - kFolga &&
                          d.ink.x + d.ink.width <= b.x + b.width + kFolga &&
                          d.ink.y + d.ink.height <= b.y + b.height + kFolga;
      // Rows scrolled to the edge of a list are cut by the list on purpose; texts wholly
      // clipped away are not on show. What shows must be on the screen.
      const eng::Rect& c = d.clip;
      const bool mostrado = c.width <= 0 || (d.ink.x < c.x + c.width && d.ink.x + d.ink.width > c.x &&
                                             d.ink.y < c.y + c.height && d.ink.y + d.ink.height > c.y);
      const float W0 = static_cast<float>(eng::Screen::width), H0 = static_cast<float>(eng::Screen::height);
      // Off the screen altogether (the bar's buttons below it while the bar is away).
      const bool foraDaTela =
          d.ink.x >= W0 || d.ink.y >= H0 || d.ink.x + d.ink.width <= 0 || d.ink.y + d.ink.height <= 0;
      if (!mostrado || foraDaTela) continue;
      const float W = static_cast<float>(eng::Screen::width), H = static_cast<float>(eng::Screen::height);
      const bool naTela = d.ink.x >= -kFolga && d.ink.y >= -kFolga && d.ink.x + d.ink.width <= W + kFolga &&
                          d.ink.y + d.ink.height <= H + kFolga;
      std::string por;
      if (!dentro) por += " leaves its box";
      if (!naTela) por += " leaves the screen";
      if (d.pixelSize < 12.0f - 1e-3f) por += " is " + std::to_string(d.pixelSize) + " px";
      // A key without a text in this language reads "n/a".
      if (d.text.find("n/a") != std::string::npos) por += " is a missing text";
      // No button lies over a text that is not its own (the customise button over a name).
      for (const eng::GuiDrawCommand& cmd : eng::GuiTest::LastRepaint().commands()) {
        // Buttons, and the pictures of buttons that are not pressable now.
        const bool botao = cmd.kind == eng::GuiDrawKind::Button || cmd.kind == eng::GuiDrawKind::RepeatButton ||
                           cmd.kind == eng::GuiDrawKind::Toggle ||
                           (cmd.kind == eng::GuiDrawKind::Label && cmd.style.rfind("botao", 0) == 0);
        if (!botao || cmd.style.empty()) continue;  // invisible hit areas (the character, a list)
        const eng::Rect v = cmd.Visible(), r = cmd.rect;
        const bool cruza = d.ink.x + kFolga < v.x + v.width && d.ink.x + d.ink.width - kFolga > v.x &&
                           d.ink.y + kFolga < v.y + v.height && d.ink.y + d.ink.height - kFolga > v.y;
        const bool seu = b.x >= r.x - kFolga && b.y >= r.y - kFolga && b.x + b.width <= r.x + r.width + kFolga &&
                         b.y + b.height <= r.y + r.height + kFolga;
        if (cruza && !seu) por += " lies under the button \"" + (cmd.name.empty() ? cmd.text : cmd.name) + "\"";
      }
      if (!por.empty()) falhas_.insert(tela + ": \"" + d.text + "\"" + por);
    }
  }
  std::set<std::string> falhas_;
  size_t vistos_ = 0;
};

// One case per screen shape and text size, so they run side by side; each goes through the five
// languages.
struct FormaDaTela {
  int w, h;
  bool grande;
};
class TextosNaTelaPorForma : public TextosNaTela, public ::testing::WithParamInterface<FormaDaTela> {};

TEST_P(TextosNaTelaPorForma, NoTextLeavesItsBoxOrFallsUnderTwelvePixelsInAnyLanguageOrShape) {
  const FormaDaTela f = GetParam();
  auto* menu = dynamic_cast<game::GUIMenuPrincipal*>(game::MenuPrincipal::GetInstance());
  ASSERT_NE(menu, nullptr);
  // A one-second clip for each recorded line, to show its subtitle.
  std::vector<eng::AudioClip*> falas;
  for (const game::tabelas::LinhaDeLegenda& l : game::tabelas::Legendas()) {
    std::vector<float> amostras(8000, 0.1f);
    falas.push_back(eng::AudioClip::FromSamples(l.clip, amostras, 1, 8000));
  }
  {
    const bool grande = f.grande;
    game::Conforto::Get().textoGrande = grande;
    game::Conforto::Get().Aplicar();
    eng::Screen::width = f.w;
    eng::Screen::height = f.h;
    for (int l = 0; l < game::numeroDeIdiomas; ++l) {
      const auto idioma = static_cast<game::Idioma>(l);
      game::Opcoes::GetOpcoes().SetIdioma(idioma);
      game::Textos::TrocarIdioma(idioma);
      const std::string onde = std::to_string(f.w) + "x" + std::to_string(f.h) + (grande ? " larger text " : " ") +
                               std::string(game::NomeDoIdioma(idioma)) + " ";
      Medir(onde + "menu");
      menu->StartCoroutine(menu->MostrarMenu(), "MostrarMenu");
      Por(0.8);
      Medir(onde + "menu bar");
      for (const char* sub : {"MenuStats", "MenuOptions", "MenuConquistas", "MenuTransportes", "MenuVisual"}) {
        menu->AbrirSubMenu(sub);
        Por(sub == std::string("MenuVisual") ? 1.5 : 0.4);
        Medir(onde + sub);
        if (sub == std::string("MenuConquistas")) {
          auto* c = menu->GetComponent<game::GUIMenuConquistas>();
          ASSERT_NE(c, nullptr);
          for (int passo = 0; passo < 40; ++passo) {
            c->posicaoDoScroll.y += 150.0f;
            Medir(onde + sub);
          }
        }
        if (sub == std::string("MenuStats")) {
          auto* st = menu->GetComponent<game::GUIMenuStats>();
          ASSERT_NE(st, nullptr);
          // The notices a replay that cannot be watched leaves in place of the list.
          for (auto aviso : {game::TextosEnum::REPLAY_OUTRA_VERSAO, game::TextosEnum::REPLAY_ILEGIVEL}) {
            st->aviso = aviso;
            Medir(onde + sub + " notice");
          }
          st->aviso.reset();
        }
        if (sub == std::string("MenuOptions")) {
          auto* o = menu->GetComponent<game::GUIMenuOptions>();
          ASSERT_NE(o, nullptr);
          o->paginaAcessibilidade = true;
          o->AguardarTecla(0);  // with the "press a key" line
          Medir(onde + "accessibility");
          o->AguardarTecla(-1);
          o->paginaAcessibilidade = false;
        }
        if (sub == std::string("MenuTransportes")) {
          auto* t = dynamic_cast<game::MenuTransportes*>(menu->transportes.get());
          ASSERT_NE(t, nullptr);
          for (int i = 0; i < 10; ++i) {
            t->ProximoTransporte();
            Medir(onde + sub + " " + (t->transporteVisualizado ? t->transporteVisualizado->codigo : ""));
          }
        }
        if (sub == std::string("MenuVisual")) {
          auto* v = menu->GetComponent<game::GUIMenuVisual>();
          if (!v) v = dynamic_cast<game::GUIMenuVisual*>(menu->menuVisual.get());
          ASSERT_NE(v, nullptr);
          for (auto tipo : {game::TipoDeParteZandorinho::ROUPA, game::TipoDeParteZandorinho::OCULOS}) {
            v->TrocarSelecaoDeParte(tipo);
            for (int i = 0; i < 6; ++i) {
              v->ProximaParte();
              Medir(onde + sub);
            }
          }
        }
        eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, eng::KeyCode::Escape});
        sessao_.Step(1.0 / 30.0);
        eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, eng::KeyCode::Escape});
        Por(sub == std::string("MenuVisual") ? 1.5 : 0.4);
        ASSERT_FALSE(menu->TemSubMenuAberto()) << onde << sub << " did not close";
      }
      if (menu->menuVisivel) menu->StartCoroutine(menu->EsconderMenu(), "EsconderMenu");
      Por(0.8);
      // Every subtitle, as a run shows it.
      game::Conforto::Get().legendas = true;
      eng::GameObject* voz = eng::GameObject::Create("Voz");
      auto* falante = voz->AddComponent<game::FalasZandorinho>();
      falante->audioSrc = voz->AddComponent<eng::AudioSource>();
      for (eng::AudioClip* c : falas) {
        falante->FalarImediatamenteSomEspecifico(c);
        Medir(onde + "subtitle " + c->name());
      }
      eng::Destroy(voz);
      game::Conforto::Get().legendas = false;
      // The score screen of a run with every record broken, and its achievements page; the
      // menu is gone while it shows, as after a run.
      menu->gameObject()->SetActive(false);
      game::Placar::Linhas linhas{};
      for (int i = 0; i < game::Placar::kLinhas; ++i) linhas[static_cast<size_t>(i)] = game::Placar(987654 + i, true);
      game::Placar::SetPlacarFinal(linhas);
      game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
      pi.distancia = 987654;
      pi.moedasColetadas = 98765;
      pi.esmeraldasColetadas = 9876;
      pi.pontos = 98765432;
      eng::GameObject* tela = eng::GameObject::Create("TelaDePontos");
      auto* pontos = dynamic_cast<game::GUITelaDePontos*>(tela->AddComponent("GUITelaDePontos"));
      ASSERT_NE(pontos, nullptr);
      Por(1.3);
      Medir(onde + "score");
      bool placares = false;
      for (const eng::TextRenderer::Drawn& d : eng::TextRenderer::drawn())
        placares = placares || d.text.find("98765") != std::string::npos;
      EXPECT_TRUE(placares) << onde << "the score screen drew no scores";
      pontos->ProximaTela();
      Por(0.3);
      Medir(onde + "score page 2");
      eng::Destroy(tela);
      Por(0.1);
      // The pause panel and its give-up question, with the vibration switch a phone shows;
      // the menu is gone during a run.
      auto* pausa = eng::GameObject::FindObjectOfType<game::GUIMenuInGame>(true);
      ASSERT_NE(pausa, nullptr);
      pausa->SetEnabled(true);
      eng::Device::SetVibrationMotor(true);
      Por(0.1);
      pausa->PauseToggle();
      ASSERT_TRUE(game::MenuInGame::Pausado()) << onde << "the pause panel did not open";
      auto desenhou = [](const std::string& texto) {
        for (const eng::TextRenderer::Drawn& d : eng::TextRenderer::drawn())
          if (d.text == texto) return true;
        return false;
      };
      const game::Textos& t = game::Textos::GetInstance();
      Medir(onde + "pause");
      EXPECT_TRUE(desenhou(t.GetTexto(game::TextosEnum::JOGO_EM_PAUSA))) << onde << "the pause panel drew no title";
      pausa->Desistir();
      Medir(onde + "pause give up");
      EXPECT_TRUE(desenhou(t.GetTexto(game::TextosEnum::FR014))) << onde << "the give-up question was not drawn";
      pausa->CancelarDesistencia();
      pausa->PauseToggle();
      eng::Device::SetVibrationMotor(false);
      pausa->SetEnabled(false);
      menu->gameObject()->SetActive(true);
      Por(0.2);
    }
  }
  EXPECT_GT(vistos_, 5000u) << "the screens drew far fewer texts than they hold";
  std::string todas;
  for (const std::string& falha : falhas_) todas += "\n  " + falha;
  EXPECT_TRUE(falhas_.empty()) << falhas_.size() << " texts out of place:" << todas;
}

INSTANTIATE_TEST_SUITE_P(Formas, TextosNaTelaPorForma,
                         ::testing::Values(FormaDaTela{720, 1280, false}, FormaDaTela{1080, 2340, false},
                                           FormaDaTela{1536, 2048, false}, FormaDaTela{1280, 720, false},
                                           FormaDaTela{1100, 960, false}, FormaDaTela{720, 1280, true},
                                           FormaDaTela{1080, 2340, true}, FormaDaTela{1536, 2048, true},
                                           FormaDaTela{1280, 720, true}, FormaDaTela{1100, 960, true}),
                         [](const ::testing::TestParamInfo<FormaDaTela>& i) {
                           return std::to_string(i.param.w) + "x" + std::to_string(i.param.h) +
                                  (i.param.grande ? "LargerText" : "");
                         });

}  // namespace
