// Zandorinho's voice: polite lines wait for silence, immediate lines cut, protected lines
// hold off the cuts for five seconds, and kinds without recordings say nothing.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTesting.h"
#include "engine/render/Draw2D.h"
#include "game/localization/TabelasDeTextos.h"
#include "game/player/FalasZandorinho.h"
#include "game/progression/Conforto.h"
#include "game/progression/Opcoes.h"
#include "game/run/SonsPontuais.h"
#include "game/shared/GUIRects.h"

namespace {

using game::FalasZandorinho;
using T = game::TipoDeFalaZandorinho;

eng::AudioClip* Linha(const char* nome, float segundos) {
  std::vector<float> s(static_cast<size_t>(segundos * 8000), 0.1f);
  return eng::AudioClip::FromSamples(nome, s, 1, 8000);
}

class Voice : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    eng::GameObject* g = eng::GameObject::Create("Zandorinho");
    src = g->AddComponent<eng::AudioSource>();
    falas = g->AddComponent<FalasZandorinho>();
    falas->audioSrc = src;
    falas->pular = {pulo};
    falas->morrendo = {morte};
    falas->inicioPartida = {inicio};
    falas->fimDeJogo = {fim};
  }
  eng::AudioClip* Tocando() const { return src->isPlaying() ? src->clip() : nullptr; }
  static inline eng::AudioClip* pulo = Linha("pulo", 1.0f);
  static inline eng::AudioClip* morte = Linha("morte", 1.0f);
  static inline eng::AudioClip* inicio = Linha("inicio", 2.0f);
  static inline eng::AudioClip* fim = Linha("fim", 2.0f);
  eng::AudioSource* src = nullptr;
  FalasZandorinho* falas = nullptr;
};

TEST_F(Voice, PoliteWaitsImmediateCutsProtectedHoldsFiveSeconds) {
  falas->Falar(T::PULAR);
  EXPECT_EQ(Tocando(), pulo);
  falas->Falar(T::MORRENDO);  // polite: the jump line goes on
  EXPECT_EQ(Tocando(), pulo);
  falas->FalarImediatamente(T::MORRENDO);
  EXPECT_EQ(Tocando(), morte);

  // A protected line 3 s before a death keeps the death line off.
  src->Stop();
  falas->StartCoroutine(falas->FalarSemInterrupcoes(T::INICIO_PARTIDA));
  EXPECT_EQ(Tocando(), inicio);
  Seconds(3.0);
  falas->FalarImediatamente(T::MORRENDO);
  EXPECT_NE(Tocando(), morte);
  Seconds(2.1);
  falas->FalarImediatamente(T::MORRENDO);
  EXPECT_EQ(Tocando(), morte);

  // Requested while busy, a protected line is not spoken but protects all the same; a second
  // one 3 s later does not stretch the first's five seconds.
  falas->StartCoroutine(falas->FalarSemInterrupcoes(T::FIM_DE_JOGO));
  EXPECT_EQ(Tocando(), morte);
  EXPECT_TRUE(falas->naoInterromper);
  Seconds(3.0);
  falas->StartCoroutine(falas->FalarSemInterrupcoes(T::INICIO_PARTIDA));
  Seconds(2.1);
  EXPECT_FALSE(falas->naoInterromper);
  Seconds(3.0);
  EXPECT_FALSE(falas->naoInterromper);
}

TEST_F(Voice, KindsWithoutClipsStaySilent) {
  falas->Falar(T::PULAR);
  falas->FalarImediatamente(T::RIMAR);  // no list: stops the line, says nothing
  EXPECT_FALSE(src->isPlaying());
  falas->morrendo.clear();
  falas->FalarImediatamente(T::MORRENDO);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(FalasZandorinho::SorteiaFala({}), nullptr);
  // Asked for through the character's object, the way the run asks.
  EXPECT_TRUE(FalasZandorinho::Pedir(falas->gameObject(), game::ModoDeFala::Imediato, T::MORRENDO));
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(FalasZandorinho::Pedir(falas->gameObject(), game::ModoDeFala::Educado, T::PULAR));
  EXPECT_EQ(Tocando(), pulo);
  EXPECT_FALSE(FalasZandorinho::Pedir(nullptr, game::ModoDeFala::Educado, T::PULAR));
}

TEST_F(Voice, LandingOnAnObstacleSpeaksAboutOnceInFour) {
  falas->pisouNoObstaculo = {pulo};
  int falou = 0;
  for (int i = 0; i < 400; ++i) {
    src->Stop();
    falas->Falar(T::PISOU_OBSTACULO);
    if (src->isPlaying()) ++falou;
  }
  EXPECT_GT(falou, 70);
  EXPECT_LT(falou, 130);
}

TEST_F(Voice, TheReportKeepsTheLastRequestsWithWhatWasSaid) {
  FalasZandorinho::EsquecerPedidos();
  falas->Falar(T::PULAR);
  falas->Falar(T::MORRENDO);
  std::vector<FalasZandorinho::Pedido> v;
  FalasZandorinho::ForEachPedido([&](const FalasZandorinho::Pedido& p) { v.push_back(p); });
  ASSERT_EQ(v.size(), 2u);
  EXPECT_STREQ(v[0].tipo, "PULAR");
  EXPECT_EQ(v[0].clip, pulo);
  EXPECT_STREQ(v[1].op, "Falar");
  EXPECT_EQ(v[1].clip, nullptr);  // busy: nothing said
  for (int i = 0; i < 250; ++i) falas->Falar(T::RIMAR);
  size_t n = 0;
  FalasZandorinho::ForEachPedido([&](const FalasZandorinho::Pedido& p) {
    ++n;
    EXPECT_STREQ(p.tipo, "RIMAR");
  });
  EXPECT_EQ(n, FalasZandorinho::kPedidosGuardados);
}

// With subtitles on, the line playing is written at the bottom in the player's language for
// as long as it plays; off, or once it ends, nothing is.
TEST_F(Voice, SubtitlesShowTheTranslatedLineWhileItPlays) {
  eng::GuiSystem::Install();
  game::GUIRects::Reset();
  static eng::AudioClip* esmeralda = Linha("Audio/Falas/esmeraldas_1", 1.0f);
  falas->pegarEsmeraldas = {esmeralda};
  game::Opcoes::GetOpcoes().SetIdioma(game::Idioma::GERMAN);
  falas->Falar(T::ESMERALDAS);
  Frame();
  EXPECT_EQ(falas->LegendaAtual(), "") << "subtitles are off by default";
  EXPECT_EQ(eng::GuiTest::Find("Ein Smaragd!"), nullptr);

  game::Conforto::Get().legendas = true;
  Frame();
  EXPECT_EQ(falas->LegendaAtual(), "Ein Smaragd!");
  const eng::GuiDrawCommand* c = eng::GuiTest::Find("Ein Smaragd!");
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->rect.y, 0.8f * static_cast<float>(eng::Screen::height)) << "low on the screen";
  EXPECT_LE(c->rect.y + c->rect.height, static_cast<float>(eng::Screen::height));
  game::Opcoes::GetOpcoes().SetIdioma(game::Idioma::FRENCH);
  EXPECT_EQ(falas->LegendaAtual(), "Une \u00e9meraude\u00a0!");
  Seconds(1.1);
  EXPECT_EQ(falas->LegendaAtual(), "") << "the clip has ended";
  EXPECT_EQ(eng::GuiTest::Find("Une \u00e9meraude\u00a0!"), nullptr);

  // The voice muted on its own: the line still runs, silent, with its subtitle.
  game::Conforto::Get().vozes = false;
  falas->FalarImediatamente(T::ESMERALDAS);
  EXPECT_EQ(Tocando(), esmeralda);
  EXPECT_EQ(src->volume(), 0.0f);
  EXPECT_EQ(falas->LegendaAtual(), "Une \u00e9meraude\u00a0!");
  falas->FalarImediatamenteSomEspecifico(esmeralda);
  EXPECT_EQ(src->volume(), 0.0f);
  game::Conforto::Get().vozes = true;
  falas->FalarImediatamenteSomEspecifico(esmeralda);
  EXPECT_EQ(src->volume(), 1.0f);
  falas->Falar(T::ESMERALDAS, 0.5f);  // polite: it waits, the volume stays
  src->Stop();
  falas->Falar(T::ESMERALDAS, 0.5f);
  EXPECT_EQ(src->volume(), 0.5f);

  // A clip with no text (an effect through the same source) shows nothing.
  falas->FalarImediatamenteSomEspecifico(pulo);
  Frame();
  EXPECT_EQ(falas->LegendaAtual(), "");
  game::Conforto::Descartar();
  game::GUIRects::Reset();
  eng::Draw2D::Clear();
}

// Every recorded line has a subtitle, and its Portuguese is what the voice says.
TEST(Subtitles, EveryRecordedLineHasOneMatchingTheSpokenText) {
  std::ifstream f(std::filesystem::path(ZAN_SOURCE_DATA_DIR) / ".." / "tools" / "sounds" / "generate.sh");
  ASSERT_TRUE(f) << "tools/sounds/generate.sh";
  const std::regex say(R"re(^say (Falas/\S+) "(.*)"$)re");
  int linhas = 0;
  for (std::string l; std::getline(f, l);) {
    std::smatch m;
    if (!std::regex_match(l, m, say)) continue;
    ++linhas;
    const std::string caminho = "Audio/" + m[1].str();
    const char* pt = game::tabelas::LegendaDe(caminho, game::Idioma::PORTUGUESE);
    ASSERT_NE(pt, nullptr) << caminho;
    EXPECT_EQ(std::string(pt), m[2].str()) << caminho;
    for (int i = 0; i < game::numeroDeIdiomas; ++i) {
      const char* t = game::tabelas::LegendaDe(caminho, static_cast<game::Idioma>(i));
      ASSERT_NE(t, nullptr);
      EXPECT_STRNE(t, "") << caminho << " in language " << i;
    }
  }
  EXPECT_EQ(static_cast<size_t>(linhas), game::tabelas::Legendas().size()) << "no subtitle without a recording";
}

// Measured at a fine step: the protection holds to its fifth second and not past it.
TEST_F(Voice, TheProtectionLastsFiveSecondsToTheHundredth) {
  constexpr double kPasso = 0.002;
  falas->StartCoroutine(falas->FalarSemInterrupcoes(T::INICIO_PARTIDA));
  Seconds(4.98, kPasso);
  src->Stop();
  falas->FalarImediatamente(T::MORRENDO);
  EXPECT_FALSE(src->isPlaying()) << "cut before the five seconds were up";
  EXPECT_TRUE(falas->naoInterromper);
  Seconds(0.03, kPasso);
  EXPECT_FALSE(falas->naoInterromper) << "still protected after five seconds";
  falas->FalarImediatamente(T::MORRENDO);
  EXPECT_EQ(Tocando(), morte);
}

// A ride's mount call is an immediate line: it cuts a line being spoken, but not a protected one.
TEST_F(Voice, TheRidesMountCallCutsALineButNotAProtectedOne) {
  eng::AudioClip* chamado = Linha("montar", 1.0f);
  eng::GameObject* montaria = eng::GameObject::Create("Camelo");
  auto* sons = montaria->AddComponent<game::SonsPontuais>();
  sons->tocarQuandoCriar = game::TocarSomAoCriar::NAO_TOCAR;
  sons->audioClips = {chamado};
  falas->Falar(T::PULAR);
  ASSERT_EQ(Tocando(), pulo);
  EXPECT_TRUE(montaria->SendMessage("SorteiaSomEFalar"));
  EXPECT_EQ(Tocando(), chamado) << "the mount call waited for the jump line";

  falas->StartCoroutine(falas->FalarSemInterrupcoes(T::FIM_DE_JOGO));  // busy: protects only
  EXPECT_TRUE(montaria->SendMessage("SorteiaSomEFalar"));
  src->Stop();
  Frame();
  EXPECT_TRUE(montaria->SendMessage("SorteiaSomEFalar"));
  EXPECT_FALSE(src->isPlaying()) << "the mount call cut into the protected seconds";
}

}  // namespace
