// Options, the language cycle, and the small platform utilities.
#include <set>

#include "ProgressionFixture.h"
#include "engine/audio/AudioClip.h"
#include "game/progression/AuxiliarC.h"
#include "game/progression/GameInfo.h"
#include "game/progression/PushNotificationsHelper.h"
#include "game/progression/SocialHelper.h"

using game::Idioma;
using game::Opcoes;
using game::Utilidades;

namespace {

// The subclass adds nothing of its own; it gives these tests their suite name on top of the shared
// progression fixture.
class Options : public progtest::ProgressionTest {};

// The constructor takes vibration, audio, language, tips, economy mode and social, in that order.
// It pushes audio and frame rate to the engine at once, while vibration must stay quiet, since
// buzzing is the answer to a player switching it on.
TEST_F(Options, ConstructionAppliesAudioAndFrameRateButDoesNotVibrate) {
  Opcoes::SimularPlataforma(eng::RuntimePlatform::Android);
  // The count may already be above zero, so the test compares with a reading taken just before
  // construction.
  int vibracoes = eng::Device::vibrationCount();
  Opcoes silencioso(true, false, Idioma::GERMAN, false, true, true);
  EXPECT_EQ(eng::Device::vibrationCount(), vibracoes);
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(eng::AudioListener::pause());
  EXPECT_EQ(eng::Application::targetFrameRate, 30);
  EXPECT_EQ(silencioso.GetIdioma(), Idioma::GERMAN);
  EXPECT_EQ(silencioso.GetSocialEmInt(), 1);

  silencioso.SetAudio(true);
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
  EXPECT_FALSE(eng::AudioListener::pause());
  // On a phone economy mode means 30 frames per second and normal mode 60. The setter has to
  // change the rate itself, because no new Opcoes is built here.
  silencioso.SetModoEconomico(false);
  EXPECT_EQ(eng::Application::targetFrameRate, 60);
}

TEST_F(Options, FrameRateIsLeftAloneOffPhones) {
  for (auto plataforma : {eng::RuntimePlatform::LinuxPlayer, eng::RuntimePlatform::Headless}) {
    Opcoes::SimularPlataforma(plataforma);
    // The value -1 is neither of the two rates the options write (30 and 60), so finding it again
    // shows that the constructor did not touch the field.
    eng::Application::targetFrameRate = -1;
    Opcoes(true, true, Idioma::ENGLISH, true, true, false);
    EXPECT_EQ(eng::Application::targetFrameRate, -1);
  }
  Opcoes::SimularPlataforma(eng::RuntimePlatform::IPhonePlayer);
  Opcoes o(true, true, Idioma::ENGLISH, true, false, false);
  EXPECT_EQ(eng::Application::targetFrameRate, 60);
}

TEST_F(Options, SwitchingVibrationOnBuzzesOnceAndOffDoesNot) {
  Opcoes& o = Opcoes::GetOpcoes();
  int antes = eng::Device::vibrationCount();
  o.SetVibrar(false);
  EXPECT_EQ(eng::Device::vibrationCount(), antes);
  // The option was switched off just above, so this is a real change from off to on and adds
  // exactly one vibration.
  o.SetVibrar(true);
  EXPECT_EQ(eng::Device::vibrationCount(), antes + 1);
  for (bool b : {false, true}) {
    o.SetVibrar(b);
    o.SetDicas(b);
    o.SetModoEconomico(b);
    EXPECT_EQ(o.GetVibrarEmInt(), b ? 1 : 0);
    EXPECT_EQ(o.GetDicasEmInt(), b ? 1 : 0);
    EXPECT_EQ(o.GetModoEconomicoEmInt(), b ? 1 : 0);
  }
}

TEST_F(Options, StoredAudioOffSilencesTheListenerDuringTheLoad) {
  // The record has to be stored before Perfil() builds the profile, because loading is the step
  // under test: "a":false must reach the listener without a call to SetAudio.
  Guardar(R"({"pi":{},"op":{"v":true,"a":false,"i":"ENGLISH","d":true,"m":false,"g":false}})");
  Perfil();
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(eng::AudioListener::pause());
}

TEST_F(Options, LanguageNamesAndTheCycleWrapBothWays) {
  // FRENCH is the last language and ENGLISH the first, so one step past either end crosses over to
  // the other.
  EXPECT_EQ(game::CicloDeIdioma(Idioma::FRENCH, +1), Idioma::ENGLISH);
  EXPECT_EQ(game::CicloDeIdioma(Idioma::ENGLISH, -1), Idioma::FRENCH);
  Idioma i = Idioma::ENGLISH;
  // As many steps as there are languages must land on the start again.
  for (int k = 0; k < game::numeroDeIdiomas; ++k) i = game::CicloDeIdioma(i, +1);
  EXPECT_EQ(i, Idioma::ENGLISH);
  // The enum values run from 0 to numeroDeIdiomas - 1 without gaps, so the cast reaches each
  // language. Its name must lead back to the same value, as saved records store the name.
  for (int v = 0; v < game::numeroDeIdiomas; ++v) {
    auto idioma = static_cast<Idioma>(v);
    EXPECT_EQ(game::IdiomaPeloNome(game::NomeDoIdioma(idioma)), idioma);
  }
  // Names are matched exactly, case included; anything else gives no value instead of a default,
  // and the caller decides what to do.
  EXPECT_EQ(game::IdiomaPeloNome("english"), std::nullopt);
  EXPECT_EQ(game::IdiomaPeloNome("INGLES"), std::nullopt) << "the legacy name is the profile's business";
  EXPECT_EQ(game::NomeDoIdioma(static_cast<Idioma>(7)), "");
}

TEST_F(Options, ConversionsAndTheRewardNumberPattern) {
  EXPECT_EQ(Utilidades::BooleanToInt(true), 1);
  EXPECT_EQ(Utilidades::BooleanToInt(false), 0);
  // The limit is strict: 0.5 itself is still false, and 0.51 is true.
  EXPECT_FALSE(Utilidades::FloatToBoolean(0.5f));
  EXPECT_TRUE(Utilidades::FloatToBoolean(0.51f));
  struct Caso {
    long long valor;
    const char* texto;
  };
  // Numbers below ten are padded to two digits and the sign stays outside the padding, so -5 gives
  // "-05". Digits are grouped in threes from the right. The last case is the lowest long long,
  // whose positive counterpart does not fit the type, so the formatter must not simply negate its
  // input.
  for (Caso c : {Caso{0, "00"}, Caso{5, "05"}, Caso{42, "42"}, Caso{999, "999"}, Caso{1000, "1,000"},
                 Caso{1250, "1,250"}, Caso{1234567, "1,234,567"}, Caso{-5, "-05"}, Caso{-1000, "-1,000"},
                 Caso{-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(Utilidades::FormatarNumero(c.valor, ","), c.texto) << c.valor;
  // Without a separator argument the format follows the process-wide language: a point in German,
  // a no-break space in French and a comma in English.
  Opcoes::GetOpcoes().SetIdioma(Idioma::GERMAN);
  EXPECT_EQ(Utilidades::FormatarNumero(12500), "12.500");
  Opcoes::GetOpcoes().SetIdioma(Idioma::FRENCH);
  EXPECT_EQ(Utilidades::FormatarNumero(12500), "12\u00A0500");
  Opcoes::GetOpcoes().SetIdioma(Idioma::ENGLISH);
  EXPECT_EQ(Utilidades::FormatarNumero(12500), "12,500");
}

TEST_F(Options, InterfaceSoundsLoadOnceAndPlayAtTheCameraWithTheirVolume) {
  // One silent clip serves for every path, so the sounds are told apart by the path asked for and
  // the volume played.
  static const float kSilencio[4] = {0, 0, 0, 0};
  eng::AudioClip* clip = eng::AudioClip::FromSamples("teste", kSilencio, 1, 22050);
  ASSERT_NE(clip, nullptr);
  std::vector<std::string> carregados;
  struct Toque {
    eng::AudioClip* clip;
    eng::Vector3 onde;
    float volume;
  };
  std::vector<Toque> toques;
  // The first hook loads a clip by path and the second plays it at a point and volume. Recording
  // both calls lets the test run without an audio device.
  Utilidades::SetAudio(
      [&](std::string_view caminho) {
        carregados.emplace_back(caminho);
        return clip;
      },
      [&](eng::AudioClip* c, const eng::Vector3& p, float v) {
        toques.push_back({c, p, v});
      });
  Utilidades::SomDeClique();
  auto* camera = eng::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->transform()->SetPosition(eng::Vector3{7, 8, 9});
  Utilidades::SomDeClique();
  // From here three sources compete for the position. The installed callback beats the tagged
  // camera, which in turn beats the origin used by the first click.
  Utilidades::SetPosicaoDosSons([] { return eng::Vector3{3, 4, 5}; });
  Utilidades::SomDeClique();
  Utilidades::SomDeAbrirFecharMenu();
  Utilidades::SetPosicaoDosSons(nullptr);
  // Three clicks and one menu sound make four plays but just two loads, because a clip is kept
  // after its first use.
  ASSERT_EQ(carregados.size(), 2u);
  EXPECT_EQ(carregados[0], "Audio/Interface/som_de_clique");
  EXPECT_EQ(carregados[1], "Audio/Interface/abrir_fechar_menu");
  ASSERT_EQ(toques.size(), 4u);
  EXPECT_EQ(toques[0].volume, 0.5f);
  EXPECT_EQ(toques[0].onde.x, 0.0f) << "no camera: the origin";
  EXPECT_EQ(toques[1].onde.z, 9.0f) << "the camera tagged MainCamera";
  EXPECT_EQ(toques[2].volume, 0.5f);
  EXPECT_EQ(toques[2].onde.y, 4.0f) << "the run controller's camera wins";
  EXPECT_EQ(toques[3].volume, 1.0f);
  EXPECT_EQ(toques[3].clip, clip);

  // A missing clip is asked for once and never played.
  int pedidos = 0;
  Utilidades::SetAudio(
      [&](std::string_view) {
        ++pedidos;
        return static_cast<eng::AudioClip*>(nullptr);
      },
      [&](eng::AudioClip*, const eng::Vector3&, float) { ADD_FAILURE() << "played a missing clip"; });
  Utilidades::SomDeComprar();
  Utilidades::SomDeComprar();
  EXPECT_EQ(pedidos, 1);
}

TEST_F(Options, CursorHideAndShow) {
  Utilidades::OcultarCursor();
  EXPECT_FALSE(eng::Cursor::visible());
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::Locked);
  Utilidades::MostrarCursor();
  EXPECT_TRUE(eng::Cursor::visible());
  EXPECT_EQ(eng::Cursor::lockState(), eng::CursorLockMode::None);
}

TEST_F(Options, GamepadFollowsTheBuildsDistributionPlatform) {
  for (auto tipo : {game::TipoAndroid::GOOGLE_PLAY, game::TipoAndroid::OUYA}) {
    // The flag is static and survives the object, so it is cleared for each case; otherwise a true
    // left by an earlier object could pass for this one's result.
    game::GameInfo::utilizandoGamepad = false;
    // The scene sets the field before the object wakes: build it inactive, set, activate.
    auto* h = eng::GameObject::Create("info");
    h->SetActive(false);
    auto* gi = h->AddComponent<game::GameInfo>();
    gi->_tipoAndroid = tipo;
    h->SetActive(true);
    EXPECT_EQ(game::GameInfo::GetTipoAndroid(), tipo);
    EXPECT_EQ(game::GameInfo::UtilizandoGamepad(), tipo == game::TipoAndroid::OUYA);
    eng::Destroy(h);
    Frame();
  }
  // Both statics outlive the destroyed objects, so they are put back by hand for the tests that
  // follow.
  game::GameInfo::utilizandoGamepad = false;
  game::GameInfo::tipoAndroid = game::TipoAndroid::NAO_ANDROID;
}

TEST_F(Options, PlatformDataConversions) {
  // The bytes are UTF-16 with the low byte first and the result is UTF-8: 0x41 0x00 is the unit
  // 0x0041, the letter A.
  EXPECT_EQ(game::AuxiliarC::GetString({0x41, 0x00, 0x42, 0x00}), "AB");
  EXPECT_EQ(game::AuxiliarC::GetString({0xE7, 0x00}), "\u00E7");
  // The units are 0xD83D and 0xDE00, a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
  // one character.
  EXPECT_EQ(game::AuxiliarC::GetString({0x3D, 0xD8, 0x00, 0xDE}), "\U0001F600");
  EXPECT_EQ(game::AuxiliarC::GetString({0x00, 0xD8}), "\uFFFD") << "an unpaired surrogate";
  // A single byte is half a unit and is dropped rather than read past the end.
  EXPECT_EQ(game::AuxiliarC::GetString({0x41}), "");
  // The 64-bit overload keeps the low 32 bits, so 0x100000005 becomes 5 and 0xFFFFFFFF becomes -1.
  // The 32-bit overload goes the other way and widens with the sign kept.
  EXPECT_EQ(game::AuxiliarC::ConverterLongParaInt(int64_t{0x1'0000'0005}), 5);
  EXPECT_EQ(game::AuxiliarC::ConverterLongParaInt(int64_t{0xFFFF'FFFF}), -1);
  EXPECT_EQ(game::AuxiliarC::ConverterLongParaInt(int32_t{-7}), int64_t{-7});
}

// The profile sits below the online service and reaches it only through what the service
// installed: before that nothing is under way, nobody is signed in and a save uploads nothing.
TEST_F(Options, TheProfileReachesTheOnlineServiceThroughWhatItInstalled) {
  // Empty callbacks stand for a service that has not been installed; setting them here makes the
  // result independent of what ran before.
  game::SocialHelper::LigarServico({});
  EXPECT_FALSE(game::SocialHelper::Trabalhando());
  EXPECT_FALSE(game::SocialHelper::Logado());
  Perfil().Salvar(false, true);
  int envios = 0;
  // The first two callbacks answer Trabalhando and Logado, and the third is the upload that a save
  // with the cloud flag triggers.
  game::SocialHelper::LigarServico({[] { return true; }, [] { return true; }, [&] { ++envios; }});
  EXPECT_TRUE(game::SocialHelper::Trabalhando());
  EXPECT_TRUE(game::SocialHelper::Logado());
  Perfil().Salvar(false, false);
  EXPECT_EQ(envios, 0) << "a save without the cloud flag uploaded";
  Perfil().Salvar(true, true);
  EXPECT_EQ(envios, 1) << "a save with the cloud flag did not reach the service";
  // The upload callback refers to the local envios, so it must be removed before this function
  // returns.
  game::SocialHelper::LigarServico({});
}

TEST_F(Options, SocialAndGiftHooks) {
  // A set drops duplicates, so a size of four proves that the four leaderboards have different
  // codes.
  std::set<std::string> ids;
  for (int i = 0; i < 4; ++i) ids.insert(game::SocialHelper::GetCodigoPlacar(static_cast<game::PlacaresSociais>(i)));
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.count(""), 0u);
  EXPECT_FALSE(game::SocialHelper::Trabalhando());
  // Each field gets a value other than its reset state, so a field that ResetarBrinde forgot would
  // show.
  game::PushNotificationsHelper::temBrinde = true;
  game::PushNotificationsHelper::tipoDeBrinde = game::TipoDeBrinde::MOEDAS;
  game::PushNotificationsHelper::quantidade = 50;
  game::PushNotificationsHelper::mensagem = "presente";
  game::PushNotificationsHelper::ResetarBrinde();
  EXPECT_FALSE(game::PushNotificationsHelper::TemBrinde());
  EXPECT_EQ(game::PushNotificationsHelper::GetTipoDeBrinde(), game::TipoDeBrinde::NENHUM);
  EXPECT_EQ(game::PushNotificationsHelper::GetQuantidade(), 0);
  EXPECT_EQ(game::PushNotificationsHelper::GetMensagem(), "");
}

}  // namespace
