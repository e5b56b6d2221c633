// The profile: a new player, loading stored records, the external merge, totals and
// records, and the save record's exact text.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "ProgressionFixture.h"
#include "engine/core/Resources.h"
#include "game/localization/Textos.h"
#include "game/player/PlayerStatus.h"

using game::Idioma;
using game::PlayerInfo;
using game::TipoDeParteZandorinho;
using Json = nlohmann::ordered_json;

namespace {

// ProfileProcess below builds on this suite to add a second store, shared with a child process.
class Profile : public progtest::ProgressionTest {};

// A stored record with every member, as an older build would have written it.
std::string RegistroCompleto(const std::string& idioma = "PORTUGUESE") {
  // The numbers in "pi" all differ, so a loader that swapped two keys would be caught. The
  // language name is pasted in unescaped, so callers must pass plain text.
  return R"({"pi":{"lt":3,"et":40,"mt":5000,"pt":90000,"dt":12000,"mm":250,"ml":2,"me":4,"md":1500,"mp":30000,)"
         R"("m":1234,"e":9,"ta":"T01T03","ca":"C001C011","v":"0.9.1","nv":91,"dr":"D1"},)"
         R"("tp":{"c":"T03"},"op":{"v":false,"a":true,"i":")" +
         idioma +
         R"(","d":false,"m":false,"g":true},)"
         R"("pp":{"av":true,"cp":"c005","rp":"r002","va":"c000r000oc000c005r002","ig":true,"vop":"oc000"}})";
}

TEST_F(Profile, NewPlayerStartsWithFiveEmeraldsDefaultWearablesAndDefaultOptions) {
  PlayerInfo& p = Perfil();
  EXPECT_EQ(p.moedas, 0);
  EXPECT_EQ(p.esmeraldas, 5);
  for (int v : {p.pontosTotais, p.distanciaTotal, p.moedasTotais, p.maxMoedas, p.maxPontos, p.maxDistancia})
    EXPECT_EQ(v, 0);
  // An empty ride code means on foot. It still resolves to a Transporte with a controller class,
  // so callers need no null check.
  EXPECT_EQ(p.GetTransportePadrao()->codigo, "");
  EXPECT_EQ(p.GetTransportePadrao()->GetNomeClasseControlador(), "ZandorinhoController");
  EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::COBERTURA), "c000");
  EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::ROUPA), "r000");
  EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::OCULOS), "oc000");
  // Owned wearables are one string of codes with no separator, in the order they were acquired.
  EXPECT_EQ(p.GetVisualAdquirido(), "c000r000oc000");
  const game::Opcoes& o = p.GetOpcoes();
  EXPECT_TRUE(o.GetVibrar());
  EXPECT_TRUE(o.GetAudio());
  EXPECT_TRUE(o.GetDicas());
  EXPECT_FALSE(o.GetModoEconomico());
  EXPECT_FALSE(o.GetSocial());
  EXPECT_EQ(o.GetIdioma(), Idioma::ENGLISH);
  // The profile and the rest of the game must share one options object; a copy would let a change
  // made through one go unseen by the other.
  EXPECT_EQ(&o, &game::Opcoes::GetOpcoes());

  // The members must be present as empty text: a missing one would read as null here, which does
  // not equal "".
  Json j = Json::parse(p.GerarRegistro());
  EXPECT_EQ(j["tp"]["c"], "");
  EXPECT_EQ(j["pi"]["ta"], "");
  EXPECT_EQ(j["pi"]["ca"], "");
  EXPECT_EQ(j["pi"]["dr"], "");
}

TEST_F(Profile, NewPlayerTakesASupportedDeviceLanguageOnTheFirstFrame) {
  struct Caso {
    eng::SystemLanguage dispositivo;
    Idioma esperado;
  };
  for (Caso c : {Caso{eng::SystemLanguage::German, Idioma::GERMAN}, Caso{eng::SystemLanguage::French, Idioma::FRENCH},
                 Caso{eng::SystemLanguage::Portuguese, Idioma::PORTUGUESE},
                 Caso{eng::SystemLanguage::Italian, Idioma::ENGLISH}}) {
    SCOPED_TRACE(static_cast<int>(c.esperado));
    // Engine and profile are both thrown away and the device language is set before Perfil() runs,
    // so each case starts as a first launch.
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    eng::Application::SetSystemLanguageOverride(c.dispositivo);
    PlayerInfo& p = Perfil();
    // Construction leaves ENGLISH in place; the device language arrives with the next frame.
    // Italian is not supported, so in that case the value stays ENGLISH after the frame too.
    EXPECT_EQ(p.GetOpcoes().GetIdioma(), Idioma::ENGLISH) << "the helper acts on its first active frame";
    Frame();
    EXPECT_EQ(p.GetOpcoes().GetIdioma(), c.esperado);
    Frame();
    EXPECT_EQ(eng::GameObject::Find("IdiomaHelper(Clone)"), nullptr) << "the helper removes itself";
  }
  // The text table follows the switched language.
  eng::Engine::Get().Reset();
  PlayerInfo::Descartar();
  eng::Application::SetSystemLanguageOverride(eng::SystemLanguage::German);
  Perfil();
  Frame();
  // The options alone could change while the texts stayed in English, so this reads a text from
  // the table itself.
  EXPECT_EQ(game::Textos::GetInstance().GetTexto(game::TextosEnum::SIM), "Ja");
}

TEST_F(Profile, StoredRecordLoadsEveryMember) {
  Guardar(RegistroCompleto());
  PlayerInfo& p = Perfil();
  EXPECT_EQ(p.moedas, 1234);
  EXPECT_EQ(p.esmeraldas, 9);
  EXPECT_EQ(p.latifasTotais, 3);
  EXPECT_EQ(p.esmeraldasTotais, 40);
  EXPECT_EQ(p.moedasTotais, 5000);
  EXPECT_EQ(p.pontosTotais, 90000);
  EXPECT_EQ(p.distanciaTotal, 12000);
  EXPECT_EQ(p.maxMoedas, 250);
  EXPECT_EQ(p.maxLatifas, 2);
  EXPECT_EQ(p.maxEsmeraldas, 4);
  EXPECT_EQ(p.maxDistancia, 1500);
  EXPECT_EQ(p.maxPontos, 30000);
  EXPECT_EQ(p.GetTransportesAdquiridos(), "T01T03");
  EXPECT_EQ(p.conquistas, "C001C011");
  EXPECT_EQ(p.GetDicasRecebidas(), "D1");
  // The ride is resolved from its stored code through the catalog, so T03 has to bring its
  // controller class along.
  EXPECT_EQ(p.GetTransportePadrao()->codigo, "T03");
  EXPECT_EQ(p.GetTransportePadrao()->GetNomeClasseControlador(), "NuvemController");
  EXPECT_TRUE(p.jogoAvaliado);
  EXPECT_TRUE(p.JaPegouGratis());
  EXPECT_EQ(p.coberturaPadrao, "c005");
  EXPECT_EQ(p.roupaPadrao, "r002");
  EXPECT_EQ(p.GetVisualAdquirido(), "c000r000oc000c005r002");
  EXPECT_FALSE(p.GetOpcoes().GetVibrar());
  EXPECT_TRUE(p.GetOpcoes().GetSocial());
  EXPECT_EQ(p.GetOpcoes().GetIdioma(), Idioma::PORTUGUESE);
  EXPECT_EQ(&p.GetOpcoes(), &game::Opcoes::GetOpcoes()) << "the loaded options become the process-wide record";
  // Salvar does nothing while this flag is set, so a load that left it on would block later saves.
  EXPECT_FALSE(p.ocupado);
}

TEST_F(Profile, NumbersAreTruncatedTowardZeroAndHeldInRange) {
  // The fraction is cut, not rounded: 12.9 gives 12 and -3.7 gives -3. The two values of 1e12 lie
  // outside int and are held at its ends.
  Guardar(R"({"pi":{"m":12.9,"e":-3.7,"mt":1e12,"pt":-1e12},"op":{"i":"ENGLISH"}})");
  PlayerInfo& p = Perfil();
  EXPECT_EQ(p.moedas, 12);
  EXPECT_EQ(p.esmeraldas, -3);
  EXPECT_EQ(p.moedasTotais, 2147483647);
  // The lowest int is written as a subtraction because 2147483648 on its own does not fit an int.
  EXPECT_EQ(p.pontosTotais, -2147483647 - 1);
}

TEST_F(Profile, LegacyEnglishNameAndEveryLanguageName) {
  struct Caso {
    const char* nome;
    Idioma idioma;
  };
  for (Caso c : {Caso{"INGLES", Idioma::ENGLISH}, Caso{"ENGLISH", Idioma::ENGLISH}, Caso{"GERMAN", Idioma::GERMAN},
                 Caso{"SPANISH", Idioma::SPANISH}, Caso{"FRENCH", Idioma::FRENCH}}) {
    SCOPED_TRACE(c.nome);
    // The loaded profile stays in memory until it is discarded, so without this the next Perfil()
    // would not read the new record.
    PlayerInfo::Descartar();
    Guardar(RegistroCompleto(c.nome));
    PlayerInfo& p = Perfil();
    EXPECT_EQ(p.GetOpcoes().GetIdioma(), c.idioma);
    // INGLES is accepted on reading but written back as ENGLISH, so an old record moves to the
    // current name with its first save.
    EXPECT_EQ(Json::parse(p.GerarRegistro())["op"]["i"], game::NomeDoIdioma(c.idioma));
  }
}

TEST_F(Profile, MissingMembersReadAsZeroEmptyOrFalseThenDefaultsApply) {
  eng::Application::SetSystemLanguageOverride(eng::SystemLanguage::Spanish);
  // A record with "pi" belongs to an existing player, so the five emeralds of a new player are not
  // given. The clothes code r007 is there to show that the empty "cp" beside it overrides it.
  Guardar(R"({"pi":{"m":50},"pp":{"cp":"","rp":"r007"}})");
  PlayerInfo& p = Perfil();
  EXPECT_EQ(p.moedas, 50);
  EXPECT_EQ(p.esmeraldas, 0) << "a stored record is not a new player";
  EXPECT_EQ(p.maxPontos, 0);
  EXPECT_EQ(p.GetTransportesAdquiridos(), "");
  EXPECT_EQ(p.GetTransportePadrao()->codigo, "") << "no \"tp\": on foot";
  EXPECT_FALSE(p.JaPegouGratis());
  // An empty head covering resets the clothes with it.
  EXPECT_EQ(p.coberturaPadrao, "c000");
  EXPECT_EQ(p.roupaPadrao, "r000");
  EXPECT_EQ(p.GetVisualAdquirido(), "c000r000oc000");
  // No "op": default options, then the device language.
  EXPECT_TRUE(p.GetOpcoes().GetAudio());
  Frame();
  // A stored record without "op" takes the same route as a new player: English first, then the
  // device language on the first frame.
  EXPECT_EQ(p.GetOpcoes().GetIdioma(), Idioma::SPANISH);
  EXPECT_TRUE(eng::Log::Contains("\"lt\"")) << "missing members are reported in the log";
}

TEST_F(Profile, UnknownRideCodeFallsBackToOnFoot) {
  Guardar(R"({"pi":{},"tp":{"c":"T99"},"op":{"i":"ENGLISH"}})");
  EXPECT_EQ(Perfil().GetTransportePadrao()->GetNomeClasseControlador(), "ZandorinhoController");
}

TEST_F(Profile, UnreadableRecordGivesAUsableProfileAndKeepsTheTextAside) {
  struct Caso {
    const char* texto;
    bool novoJogador;  // nothing of the record could be used
  };
  // The first five cannot be used at all: cut-off JSON, an array, no "pi", a "pi" that is text,
  // and bytes that are not JSON. They give a new player's profile. The last has a sound "pi" and
  // loses just its language.
  for (Caso c : {Caso{"{\"pi\": {\"m\": 10", true}, Caso{"[1,2,3]", true}, Caso{R"({"tp":{"c":"T01"}})", true},
                 Caso{R"({"pi":"texto"})", true}, Caso{"\xff\xfe garbage", true},
                 Caso{R"({"pi":{"m":77},"op":{"a":true,"i":"KLINGON"}})", false}}) {
    SCOPED_TRACE(c.texto);
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    // An existing backup is not overwritten, so the one left by the previous case must go or this
    // case's text would land under another key.
    eng::PlayerPrefs::DeleteKey(PlayerInfo::kChaveBackup);
    Guardar(c.texto);
    PlayerInfo& p = Perfil();
    EXPECT_FALSE(p.ocupado);
    // The backup must equal the input byte for byte, even where it is not valid UTF-8, since
    // nothing else keeps the original once the next save replaces the record.
    EXPECT_EQ(eng::PlayerPrefs::GetString(PlayerInfo::kChaveBackup), c.texto);
    EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::OCULOS), "oc000");
    EXPECT_EQ(p.GetOpcoes().GetIdioma(), Idioma::ENGLISH);
    if (c.novoJogador)
      EXPECT_EQ(p.esmeraldas, 5);
    else
      EXPECT_EQ(p.moedas, 77) << "an unknown language keeps the rest of the record";
    // The next save writes a valid record again.
    p.Salvar(true, false);
    EXPECT_TRUE(Json::accept(eng::PlayerPrefs::GetString(PlayerInfo::kChave)));
  }
}

TEST_F(Profile, SaveRecordIsTheParsedTemplateTextWithTheOtherObjectsAdded) {
  Guardar(RegistroCompleto());
  PlayerInfo& p = Perfil();
  // Neither flush nor upload is asked for; the new text is already readable from the open store.
  p.Salvar(false, false);
  // The text the record has always been built from, for valid codes.
  std::string pi =
      "{\"pi\": { \"lt\" : 3, \"et\" : 40, \"mt\" : 5000, \"pt\" : 90000, \"dt\" : 12000,\"mm\" : 250, "
      "\"ml\" : 2, \"me\" : 4, \"md\" : 1500, \"mp\" : 30000, \"m\" : 1234, \"e\" : 9, \"ta\" : "
      "\"T01T03\", \"ca\" : \"C001C011\", \"v\" : \"" +
      std::string(PlayerInfo::kVersaoTexto) + "\", \"nv\" : " + std::to_string(PlayerInfo::kVersaoNumero) +
      ", \"dr\" : \"D1\" }}";
  // Json is the ordered variant here, so dump() keeps members in insertion order and the
  // comparison covers the order as well as the values. The version members come from the
  // constants, not from the "0.9.1" and 91 that were loaded.
  Json j = Json::parse(pi);
  j["tp"] = Json{{"c", "T03"}};
  j["op"] = Json{{"v", false}, {"a", true}, {"i", "PORTUGUESE"}, {"d", false}, {"m", false}, {"g", true}};
  j["pp"] = Json{{"av", true}, {"cp", "c005"},  {"rp", "r002"}, {"va", "c000r000oc000c005r002"},
                 {"ig", true}, {"vop", "oc000"}};
  EXPECT_EQ(eng::PlayerPrefs::GetString(PlayerInfo::kChave), j.dump());
}

TEST_F(Profile, CodesWithQuotesOrBackslashesStillMakeAValidRecord) {
  PlayerInfo& p = Perfil();
  // Pasted into the record unescaped, this code would close the text and the object and leave a
  // member "m" with 999999 coins. Escaped, it stays inside "ta".
  p.AddTransporteAdquirido("T01\"}, \"m\": 999999");
  p.AddVisualAdquirido("c\\001");
  p.Salvar(true, false);
  std::string texto = eng::PlayerPrefs::GetString(PlayerInfo::kChave);
  ASSERT_TRUE(Json::accept(texto));
  // Discarding the profile forces the next Perfil() to parse the saved text, so escaping and
  // unescaping are checked together.
  PlayerInfo::Descartar();
  PlayerInfo& de_novo = Perfil();
  EXPECT_EQ(de_novo.moedas, 0) << "text in a code must not become a member";
  EXPECT_EQ(de_novo.GetTransportesAdquiridos(), "T01\"}, \"m\": 999999");
  EXPECT_EQ(de_novo.GetVisualAdquirido(), "c000r000oc000c\\001");
}

TEST_F(Profile, SaveIsSkippedWhileBusyAndFlushesOnlyWhenForced) {
  PlayerInfo& p = Perfil();
  // The flag marks a profile in the middle of a load or merge. A save at that point would store a
  // half-filled record, so Salvar returns without creating the key.
  p.ocupado = true;
  p.Salvar(true, false);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(PlayerInfo::kChave));
  p.ocupado = false;
  // The first argument asks for a flush. Without it the record is in the store but still counts as
  // unsaved; with it the pending change is written out.
  p.Salvar(false, false);
  EXPECT_TRUE(eng::PlayerPrefs::HasKey(PlayerInfo::kChave));
  EXPECT_TRUE(eng::PlayerPrefs::HasUnsavedChanges());
  p.Salvar(true, false);
  EXPECT_FALSE(eng::PlayerPrefs::HasUnsavedChanges());
}

TEST_F(Profile, WalletAndWornPartsAccessors) {
  PlayerInfo& p = Perfil();
  // Adding -5 and removing 5 both start from zero coins here and must agree.
  p.AddMoedas(-5);
  int a = p.moedas;
  p.moedas = 0;
  p.RemoveMoedas(5);
  EXPECT_EQ(a, p.moedas);
  p.SetVisualAtivo("c010", TipoDeParteZandorinho::COBERTURA);
  // Shoes and "none" have no slot in the profile: setting them changes nothing and reading them
  // gives no value, rather than touching another part.
  p.SetVisualAtivo("x", TipoDeParteZandorinho::SAPATOS);
  p.SetVisualAtivo("x", TipoDeParteZandorinho::NENHUMA);
  EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::COBERTURA), "c010");
  EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::SAPATOS), std::nullopt);
  EXPECT_EQ(p.GetVisualAtivo(TipoDeParteZandorinho::NENHUMA), std::nullopt);
  EXPECT_EQ(p.roupaPadrao, "r000");
  EXPECT_EQ(p.oculosPadrao, "oc000");
  // A null ride means on foot, and the getter then still returns an object, with an empty code.
  p.SetTransportePadrao(nullptr);
  EXPECT_EQ(p.GetTransportePadrao()->codigo, "");
}

TEST_F(Profile, TotalsAddTheRunAndRecordsNeedAStrictlyHigherValue) {
  PlayerInfo& p = Perfil();
  p.maxMoedas = 100;
  p.maxDistancia = 800;
  p.maxPontos = 5000;
  p.maxEsmeraldas = 2;
  p.distanciaTotal = 1000;
  p.moedasColetadas = 100;  // a tie
  p.distancia = 801;
  p.pontos = 4000;
  p.esmeraldasColetadas = 3;
  // Totals take the run's values whether or not they are records: distance goes from 1000 to 1000
  // + 801 = 1801, and points grow by 4000 although the best run had 5000.
  p.CalcularTotais();
  EXPECT_EQ(p.distanciaTotal, 1801);
  EXPECT_EQ(p.moedasTotais, 100);
  EXPECT_EQ(p.pontosTotais, 4000);
  EXPECT_EQ(p.esmeraldasTotais, 3);
  // This call both reports and stores: a value above the old best is marked as a record and
  // replaces it. Distance 801 beats 800, while 100 coins against 100 is no record.
  game::Placar::Linhas l = p.VerificarRecordes();
  // The rows are indexed by the enum value, so NomePlacar and the order of the lines have to stay
  // in step.
  auto linha = [&](game::NomePlacar n) { return l[static_cast<int>(n)]; };
  EXPECT_EQ(linha(game::NomePlacar::MOEDAS).GetValor(), 100);
  EXPECT_FALSE(linha(game::NomePlacar::MOEDAS).Highscore());
  EXPECT_EQ(p.maxMoedas, 100);
  EXPECT_TRUE(linha(game::NomePlacar::DISTANCIA).Highscore());
  EXPECT_EQ(p.maxDistancia, 801);
  EXPECT_FALSE(linha(game::NomePlacar::PONTOS).Highscore());
  EXPECT_EQ(p.maxPontos, 5000);
  EXPECT_TRUE(linha(game::NomePlacar::ESMERALDAS).Highscore());
  EXPECT_EQ(p.maxEsmeraldas, 3);
  // Zero against zero is a tie as well, so a run without any does not announce a record.
  EXPECT_FALSE(linha(game::NomePlacar::LATIFAS).Highscore());
  p.moedasColetadas = 101;
  EXPECT_TRUE(p.VerificarRecordes()[static_cast<int>(game::NomePlacar::MOEDAS)].Highscore());
  EXPECT_EQ(p.maxMoedas, 101);
}

// ---- external merge ---------------------------------------------------------------------

struct StatusDeTeste : game::PlayerStatus {
  // Counts the reloads and still runs the real one, so the test can also check the wallet values
  // that the live status picked up.
  int recargas = 0;
  void CarregarDados() override {
    ++recargas;
    PlayerStatus::CarregarDados();
  }
};
// Takes the place of the player's visual and counts how often a merge asks it to load the worn
// parts again.
struct VisualDeTeste : eng::Behaviour {
  int recargas = 0;
  void CarregarVisual() { ++recargas; }
};

TEST_F(Profile, MergeTakesLargerNumbersAndLongerListsAndKeepsOptions) {
  Guardar(RegistroCompleto());
  PlayerInfo& p = Perfil();
  auto* g = eng::GameObject::Create("status");
  auto* status = g->AddComponent<StatusDeTeste>();  // registers itself on creation
  auto* visual = g->AddComponent<VisualDeTeste>();
  p.SetPlayerVisual(visual);
  ASSERT_EQ(p.GetPlayerStatus(), status);
  // Creating the status may already have loaded data, so the reload caused by the merge is
  // measured as a difference.
  int recargasAntes = status->recargas;
  // Numbers take the larger side: "e" goes from 9 to 20 and "mt" from 5000 to 5001, while "m"
  // stays at 1234. Lists go by length: "ca" grows from two codes to three, but "ta" and "dr" are
  // ties and stay local. Default ride, worn parts and flags come from the external record.
  ASSERT_TRUE(p.CarregarDadosExternos(
      R"({"pi":{"m":80,"e":20,"mt":5001,"pt":1,"ta":"T02T04","ca":"C001C011C012","dr":"D2"},)"
      R"("tp":{"c":"T01"},"op":{"i":"FRENCH","a":false},)"
      R"("pp":{"av":false,"cp":"c010","rp":"r008","va":"c000r000oc000c005r00X","ig":false,"vop":"oc007"}})"));
  EXPECT_EQ(p.moedas, 1234) << "local 1234 beats external 80";
  EXPECT_EQ(p.esmeraldas, 20);
  EXPECT_EQ(p.moedasTotais, 5001);
  EXPECT_EQ(p.pontosTotais, 90000);
  EXPECT_EQ(p.GetTransportesAdquiridos(), "T01T03") << "same length keeps the local list";
  EXPECT_EQ(p.conquistas, "C001C011C012");
  EXPECT_EQ(p.GetDicasRecebidas(), "D1");
  EXPECT_EQ(p.GetTransportePadrao()->codigo, "T01") << "the external default ride is taken as is";
  EXPECT_EQ(p.GetOpcoes().GetIdioma(), Idioma::PORTUGUESE) << "options are not merged";
  EXPECT_TRUE(p.GetOpcoes().GetAudio());
  EXPECT_FALSE(p.jogoAvaliado);
  // Same-length "va" replaces the local list; the locally worn cover and clothes stay owned,
  // the external glasses become owned.
  EXPECT_EQ(p.GetVisualAdquirido(), "c000r000oc000c005r00Xr002oc007");
  EXPECT_EQ(p.coberturaPadrao, "c010");
  EXPECT_EQ(p.roupaPadrao, "r008");
  EXPECT_EQ(p.oculosPadrao, "oc007");
  EXPECT_FALSE(p.JaPegouGratis());
  // A merge raises the busy flag too and has to lower it again, or the merged profile could not be
  // saved.
  EXPECT_FALSE(p.ocupado);
  EXPECT_EQ(status->recargas, recargasAntes + 1);
  EXPECT_EQ(status->GetEsmeraldas(), 20) << "the live status reloaded the merged wallet";
  EXPECT_EQ(visual->recargas, 1);

  // A second merge with nothing but coins shows that an absent section means "no change", not
  // "reset to default".
  ASSERT_TRUE(p.CarregarDadosExternos(R"({"pi":{"m":1300}})"));
  EXPECT_EQ(p.moedas, 1300);
  EXPECT_EQ(p.GetTransportePadrao()->codigo, "T01") << "no \"tp\" keeps the ride";
  EXPECT_EQ(p.coberturaPadrao, "c010") << "no \"pp\" keeps the wearables";
}

TEST_F(Profile, MergeOfSomethingThatIsNotARecordChangesNothing) {
  Guardar(RegistroCompleto());
  PlayerInfo& p = Perfil();
  // The whole record is compared as text, so a change to any saved member would show, not just to
  // the wallet.
  std::string antes = p.GerarRegistro();
  for (const char* ruim : {"", "null", "{}", "{\"pi\":5}", "[{\"pi\":{}}]", "{\"pi\":{\"m\":1e9"}) {
    SCOPED_TRACE(ruim);
    EXPECT_FALSE(p.CarregarDadosExternos(ruim));
    // The flag must be cleared on the refusing path as well; a bad record would otherwise stop
    // saving for the rest of the session.
    EXPECT_FALSE(p.ocupado);
    EXPECT_EQ(p.GerarRegistro(), antes);
  }
}

// ---- records the game cannot fully read, limits, partial merges ---------------------------

TEST_F(Profile, RecordsWithMembersItCannotTakeAreBackedUpAndKeptWhole) {
  struct Caso {
    std::string texto;
    bool guardado;  // the original is kept aside for support
  };
  const std::string base = R"("ta":"T01","ca":"C001","dr":"")";
  // A member of the wrong type or a number outside int means something would be lost, so the
  // original is kept. Cutting 12.9 to 12 does not count as a loss, and 2147483647 is the largest
  // value that still fits.
  const Caso casos[] = {
      {R"({"pi":{"m":"muitas",)" + base + "}}", true},
      {R"({"pi":{"m":12,"e":[1],)" + base + "}}", true},
      {R"({"pi":{"m":12,"ta":5,"ca":"C001"}})", true},
      {R"({"pi":{"m":12},"pp":{"av":"sim","cp":"c001"}})", true},
      {R"({"pi":{"m":12},"pp":{"cp":7}})", true},
      {R"({"pi":{"m":12},"pp":"c001"})", true},
      {R"({"pi":{"m":12},"tp":{"c":3}})", true},
      {R"({"pi":{"m":12},"tp":"T01"})", true},
      {R"({"pi":{"m":12},"op":{"a":1,"i":"ENGLISH"}})", true},
      {R"({"pi":{"m":1e12}})", true},
      {R"({"pi":{"m":-1e12}})", true},
      {R"({"pi":{"m":12.9,"e":-3.5},"tp":{"c":"T01"},"op":{"i":"GERMAN"}})", false},
      {R"({"pi":{"m":2147483647}})", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    // This clears the backup along with the record, so the check for cases without a backup cannot
    // see an earlier one.
    eng::PlayerPrefs::DeleteAll();
    Guardar(c.texto);
    PlayerInfo& p = Perfil();
    EXPECT_FALSE(p.ocupado);
    EXPECT_EQ(eng::PlayerPrefs::GetString(PlayerInfo::kChaveBackup), c.guardado ? c.texto : "");
    // What could be read is in use; the next save writes a valid record and the original stays.
    if (c.texto.find("\"m\":12") != std::string::npos) {
      // One bad member must not cost the good ones. The search also matches the case with 12.9,
      // which is cut to the same 12.
      EXPECT_EQ(p.moedas, 12);
    }
    p.Salvar(true, false);
    EXPECT_TRUE(Json::accept(eng::PlayerPrefs::GetString(PlayerInfo::kChave)));
    // Checked again after the save, because the save replaces the main record and the backup is
    // then the sole copy of the original text.
    EXPECT_EQ(eng::PlayerPrefs::GetString(PlayerInfo::kChaveBackup), c.guardado ? c.texto : "");
  }
}

TEST_F(Profile, ALaterUnreadableRecordNeverOverwritesAnEarlierBackup) {
  const std::string primeiro = R"({"pi":{"m":"um"}})", segundo = R"({"pi":{"m":"dois"}})";
  // The first text goes to the plain key, its repeat adds nothing, and the second text takes the
  // suffix _2. The store is not cleared between rounds, because the backups have to pile up.
  for (const std::string& t : {primeiro, primeiro, segundo}) {
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    Guardar(t);
    Perfil();
  }
  EXPECT_EQ(eng::PlayerPrefs::GetString(PlayerInfo::kChaveBackup), primeiro);
  EXPECT_EQ(eng::PlayerPrefs::GetString(std::string(PlayerInfo::kChaveBackup) + "_2"), segundo);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey(std::string(PlayerInfo::kChaveBackup) + "_3")) << "the same text once";
  // Past the eighth, they are numbered on: the ninth once replaced the eighth.
  for (int i = 3; i <= 12; ++i) {
    // Each text is different, so each takes a new key: n3 lands under _3 and so on up to n12 under
    // _12.
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    Guardar(R"({"pi":{"m":"n)" + std::to_string(i) + R"("}})");
    Perfil();
  }
  for (int i = 3; i <= 12; ++i)
    EXPECT_EQ(eng::PlayerPrefs::GetString(std::string(PlayerInfo::kChaveBackup) + "_" + std::to_string(i)),
              R"({"pi":{"m":"n)" + std::to_string(i) + R"("}})")
        << i;
}

TEST_F(Profile, ARideCodeTheCatalogCannotResolveIsSavedBackUntilAnotherIsChosen) {
  // The data folder is a process-wide setting, so it is remembered here and put back inside the
  // loop.
  const std::filesystem::path dados = eng::Resources::DataDir();
  struct Caso {
    const char* quando;
    bool semCatalogo;
    const char* codigo;
  };
  // Two ways for a code to go unresolved: T03 is valid but the catalog cannot be found, and T42 is
  // missing from a catalog that loads.
  for (Caso c : {Caso{"no catalog", true, "T03"}, Caso{"a code of a later version", false, "T42"}}) {
    SCOPED_TRACE(c.quando);
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    if (c.semCatalogo) eng::Resources::SetDataDir(progtest::PastaTemporaria("sem_catalogo"));
    Guardar(std::string(R"({"pi":{"m":5},"tp":{"c":")") + c.codigo + "\"}}");
    PlayerInfo& p = Perfil();
    EXPECT_EQ(p.GetTransportePadrao()->codigo, "") << "the run goes on foot meanwhile";
    p.Salvar(true, false);
    // The profile must remember the stored code beside the on-foot ride it uses meanwhile; writing
    // the empty code back would lose the player's choice for good.
    EXPECT_EQ(Json::parse(eng::PlayerPrefs::GetString(PlayerInfo::kChave))["tp"]["c"], c.codigo);
    // The catalog has to be back before T01 is looked up on the next line.
    eng::Resources::SetDataDir(dados);
    // A ride chosen by the player replaces the remembered code, so the unresolved one must not
    // come back with this save.
    p.SetTransportePadrao(game::Transporte::GetTransportePorCodigo("T01"));
    p.Salvar(true, false);
    EXPECT_EQ(Json::parse(eng::PlayerPrefs::GetString(PlayerInfo::kChave))["tp"]["c"], "T01");
    p.SetTransportePadrao(nullptr);  // dismounted by the player: on foot from now on
    p.Salvar(true, false);
    EXPECT_EQ(Json::parse(eng::PlayerPrefs::GetString(PlayerInfo::kChave))["tp"]["c"], "");
  }
}

TEST_F(Profile, TotalsAndTheWalletStopAtTheIntLimitInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  PlayerInfo& p = Perfil();
  // Each total is near or at the limit and each run value pushes it past: kMax - 10 + 1000, kMax +
  // kMax, kMax - 1 + 2. A plain int sum would overflow, which is undefined in C++.
  p.pontosTotais = kMax - 10;
  p.distanciaTotal = kMax;
  p.moedasTotais = kMax - 1;
  p.esmeraldasTotais = kMax;
  p.latifasTotais = kMax;
  p.pontos = 1000;
  p.distancia = kMax;
  p.moedasColetadas = 2;
  p.esmeraldasColetadas = 1;
  p.latifas = 1;
  p.CalcularTotais();
  for (int total : {p.pontosTotais, p.distanciaTotal, p.moedasTotais, p.esmeraldasTotais, p.latifasTotais})
    EXPECT_EQ(total, kMax);
  p.VerificarRecordes();
  EXPECT_EQ(p.maxDistancia, kMax);
  p.moedas = kMax - 5;
  p.AddMoedas(100);
  EXPECT_EQ(p.moedas, kMax);
  // The lower end is held as well: kMin + 1 - 10 would fall below the range, and adding -5 at kMin
  // must not move it.
  p.esmeraldas = kMin + 1;
  p.RemoveEsmeraldas(10);
  EXPECT_EQ(p.esmeraldas, kMin);
  p.AddEsmeraldas(-5);
  EXPECT_EQ(p.esmeraldas, kMin);
  // Removing kMin means adding its magnitude, which does not fit an int. The subtraction needs a
  // wider type or an explicit limit, and the coins stay at kMax.
  p.RemoveMoedas(kMin);
  EXPECT_EQ(p.moedas, kMax);
  // The stored format is unchanged: plain ints, read back as they were.
  p.Salvar(true, false);
  Json j = Json::parse(eng::PlayerPrefs::GetString(PlayerInfo::kChave));
  EXPECT_EQ(j["pi"]["pt"], kMax);
  EXPECT_EQ(j["pi"]["e"], kMin);
}

// A wallet near the limit plus the run's coins: the HUD's sum and the saved record stop at
// the limit (the sum once wrapped negative and was saved so).
TEST_F(Profile, TheRunsWalletAndScoreStopAtTheIntLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  PlayerInfo& p = Perfil();
  // There is room for three more coins and one more emerald; the calls below add far more coins
  // than that and two emeralds.
  p.moedas = kMax - 3;
  p.esmeraldas = kMax - 1;
  auto* g = eng::GameObject::Create("status");
  auto* status = g->AddComponent<StatusDeTeste>();
  ASSERT_EQ(p.GetPlayerStatus(), status);
  // The status keeps its own copy of the wallet, so it has to load the values set above before the
  // run adds to them.
  status->CarregarDados();
  for (int i = 0; i < 45000; ++i) status->AddMoeda();
  status->AddEsmeralda();
  status->AddEsmeralda();
  EXPECT_EQ(status->GetMoedas(), kMax);
  EXPECT_EQ(status->GetEsmeraldas(), kMax);
  // Converting a float beyond the int range is undefined, so the score must be limited before the
  // conversion. The value 3e38f is close to the largest float.
  EXPECT_EQ(game::PlayerStatus::Pontos(kMax, kMax, kMax, 3e38f), kMax);
  // This is the end of the run: the status hands its values to the profile, which writes the
  // record that is parsed next.
  status->ProcessarDados();
  Json j = Json::parse(eng::PlayerPrefs::GetString(PlayerInfo::kChave));
  EXPECT_EQ(j["pi"]["m"], kMax);
  EXPECT_EQ(j["pi"]["e"], kMax);
  // Reading into a long long keeps the stored number as it is, so a negative total would be seen.
  EXPECT_GE(j["pi"]["pt"].get<long long>(), 0);
}

TEST_F(Profile, APartialRecordMergesWhatItHasAndKeepsTheRest) {
  struct Caso {
    const char* externo;
    const char* cp;
    const char* rp;
    const char* vop;
    const char* ride;
    bool avaliado;
  };
  // Under "pp" an empty or mistyped code is no choice, and the local one stays. Under "tp" an
  // empty code is valid and means on foot, so it replaces T03, while a missing or mistyped one
  // does not.
  const Caso casos[] = {
      {R"({"pi":{},"pp":{}})", "c005", "r002", "oc000", "T03", true},
      {R"({"pi":{},"pp":{"ig":false}})", "c005", "r002", "oc000", "T03", true},
      {R"({"pi":{},"pp":{"cp":"c010"}})", "c010", "r002", "oc000", "T03", true},
      {R"({"pi":{},"pp":{"rp":"r004","av":false}})", "c005", "r004", "oc000", "T03", false},
      {R"({"pi":{},"pp":{"vop":"oc003"}})", "c005", "r002", "oc003", "T03", true},
      {R"({"pi":{},"pp":{"cp":"","rp":""}})", "c005", "r002", "oc000", "T03", true},
      {R"({"pi":{},"pp":{"cp":5,"rp":null}})", "c005", "r002", "oc000", "T03", true},
      {R"({"pi":{},"tp":{}})", "c005", "r002", "oc000", "T03", true},
      {R"({"pi":{},"tp":{"c":7}})", "c005", "r002", "oc000", "T03", true},
      {R"({"pi":{},"tp":{"c":""}})", "c005", "r002", "oc000", "", true},
      {R"({"pi":{},"tp":{"c":"T02"}})", "c005", "r002", "oc000", "T02", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.externo);
    eng::Engine::Get().Reset();
    PlayerInfo::Descartar();
    Guardar(RegistroCompleto());
    PlayerInfo& p = Perfil();
    ASSERT_TRUE(p.CarregarDadosExternos(c.externo));
    EXPECT_EQ(p.coberturaPadrao, c.cp);
    EXPECT_EQ(p.roupaPadrao, c.rp);
    EXPECT_EQ(p.oculosPadrao, c.vop);
    EXPECT_EQ(p.GetTransportePadrao()->codigo, c.ride);
    EXPECT_EQ(p.jogoAvaliado, c.avaliado);
    // The flag must survive in each case whose record does not say "ig":false; for the one that
    // does, this line accepts either value.
    EXPECT_TRUE(p.JaPegouGratis() || std::string(c.externo).find("\"ig\":false") != std::string::npos);
    // The local list has 4 + 4 + 5 + 4 + 4 = 21 characters. Comparing that prefix leaves room for
    // codes the merge appends.
    EXPECT_EQ(p.GetVisualAdquirido().substr(0, 21), "c000r000oc000c005r002") << "owned wearables are never lost";
    EXPECT_EQ(p.moedas, 1234);
    EXPECT_EQ(p.GetTransportesAdquiridos(), "T01T03");
  }
}

// ---- a new process ----------------------------------------------------------------------

struct Saida {
  // Holds -1 when the command could not be started or did not exit normally, so it never passes
  // for an expected exit code.
  int codigo;
  std::string texto;
};

Saida Executar(const std::string& args) {
  // The line goes through a shell, so callers quote their paths. The error stream is dropped and
  // the text holds standard output alone.
  std::string cmd = std::string(ZAN_EXE) + " " + args + " 2>/dev/null";
  FILE* f = ::popen(cmd.c_str(), "r");
  Saida s{-1, {}};
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.texto.append(buf, n);
  // The output is read to its end before pclose waits for the process; waiting first could block
  // both sides once the pipe was full.
  int st = ::pclose(f);
  s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return s;
}

// A printed record may end in a line break that the stored one lacks, so trailing breaks are
// removed before comparing.
std::string SemQuebra(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Adds a profile folder of its own, which the test process and the game executable open in turn.
// One process at a time may hold it, so the test has to close the store before it starts the game.
class ProfileProcess : public Profile {
 protected:
  void SetUp() override {
    Profile::SetUp();
    pasta_ = progtest::PastaTemporaria("process");
    // The folder is emptied before use as well as after, so remains of an interrupted run cannot
    // feed this one.
    std::filesystem::remove_all(pasta_);
    std::filesystem::create_directories(pasta_);
  }
  void TearDown() override {
    std::filesystem::remove_all(pasta_);
    Profile::TearDown();
  }
  // Runs `f` on the profile stored in the subprocess's folder, then closes that store again.
  template <class F>
  void NoPerfilDoProcesso(F&& f) {
    // The order matters. The fixture's store is closed before the other opens, and the cached
    // profile is discarded so that Perfil() reads from this folder. Afterwards the folder is
    // released for the child process, and the profile is discarded again so that its values cannot
    // leak into the fixture's store.
    eng::PlayerPrefs::Close();
    eng::PlayerPrefs::Open(pasta_);
    PlayerInfo::Descartar();
    f(Perfil());
    eng::PlayerPrefs::Close();
    PlayerInfo::Descartar();
    eng::PlayerPrefs::Open(progtest::PastaTemporaria("store"));
  }
  std::string Dir() const { return "--data-dir '" + pasta_.string() + "'"; }
  std::filesystem::path pasta_;
};

TEST_F(ProfileProcess, SavedProfileLoadsTheSameInANewProcess) {
  std::string esperado;
  NoPerfilDoProcesso([&](PlayerInfo& p) {
    p.moedas = 4321;
    p.distanciaTotal = 987;
    p.AddTransporteAdquirido("T01");
    p.SetTransportePadrao(game::Transporte::GetTransportePorCodigo("T01"));
    p.GetOpcoes().SetIdioma(Idioma::GERMAN);
    p.Salvar(true, false);
    // Taken inside the callback, because the folder's store is closed as soon as it returns.
    esperado = eng::PlayerPrefs::GetString(PlayerInfo::kChave);
  });
  // The child process shares nothing with this one but the folder, so an equal text proves that
  // the flush reached the disk and that loading and printing change nothing.
  Saida s = Executar(Dir() + " --print-profile");
  EXPECT_EQ(s.codigo, 0);
  EXPECT_EQ(SemQuebra(s.texto), esperado) << "stdout carries the record alone";
}

TEST_F(ProfileProcess, ExportAndImportMoveAProfile) {
  NoPerfilDoProcesso([](PlayerInfo& p) {
    p.moedas = 10;
    p.Salvar(true, false);
  });
  std::string arq = (pasta_ / "perfil.json").string();
  {
    std::ofstream f(arq);
    // Chosen to win the merge: 500 coins beat 10, and a list of two rides is longer than the empty
    // one.
    f << R"({"pi":{"m":500,"ta":"T01T02"},"tp":{"c":"T02"}})";
  }
  Saida imp = Executar(Dir() + " --import-profile '" + arq + "'");
  EXPECT_EQ(imp.codigo, 0);
  // A successful import prints nothing to standard output, so scripts can rely on the exit code.
  EXPECT_EQ(imp.texto, "");
  std::string exportado = (pasta_ / "saida.json").string();
  // The export runs in yet another process and so reads what the import saved, not what it held in
  // memory.
  EXPECT_EQ(Executar(Dir() + " --export-profile '" + exportado + "'").codigo, 0);
  std::ifstream in(exportado);
  Json j = Json::parse(in);
  EXPECT_EQ(j["pi"]["m"], 500);
  EXPECT_EQ(j["pi"]["ta"], "T01T02");
  EXPECT_EQ(j["tp"]["c"], "T02");
}

// The options a player edited in an exported record come back with the import; options that
// cannot be used refuse the import instead of vanishing.
TEST_F(ProfileProcess, ImportAppliesTheRecordsOptionsOrRefusesThemWithAMessage) {
  NoPerfilDoProcesso([](PlayerInfo& p) {
    p.moedas = 10;
    p.Salvar(true, false);
  });
  const std::string bom = (pasta_ / "op.json").string();
  // CarregarDadosExternos leaves options alone, so the import command has to apply "op" as a step
  // of its own. The coins go from 10 to 20 by the usual merge.
  std::ofstream(bom) << R"({"pi":{"m":20},"op":{"i":"GERMAN","v":true,"d":true}})";
  ASSERT_EQ(Executar(Dir() + " --import-profile '" + bom + "'").codigo, 0);
  Json j = Json::parse(Executar(Dir() + " --print-profile").texto);
  EXPECT_EQ(j["op"]["i"], "GERMAN");
  EXPECT_EQ(j["op"]["v"], true);
  EXPECT_EQ(j["op"]["d"], true);
  EXPECT_EQ(j["pi"]["m"], 20);
  // A snapshot after the good import; each refused import below must leave exactly this text.
  const std::string antes = SemQuebra(Executar(Dir() + " --print-profile").texto);
  struct Caso {
    const char* op;
    // Each case names the part of the message that tells the player which member was refused:
    // op.i, op.a, or "op" as a whole when it is not an object.
    const char* diz;
  } casos[] = {{R"("op":{"i":"KLINGON"})", "op.i"}, {R"("op":{"a":"yes"})", "op.a"}, {R"("op":[1])", "\"op\""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.op);
    const std::string ruim = (pasta_ / "op_ruim.json").string();
    // The "pi" here is good and its 99 coins would beat the stored 20, so a merge done before the
    // options were checked would show.
    std::ofstream(ruim) << R"({"pi":{"m":99},)" << c.op << "}";
    // The order of the redirections matters: the error stream is first pointed at the pipe, then
    // standard output alone is discarded.
    const std::string cmd = std::string(ZAN_EXE) + " " + Dir() + " --import-profile '" + ruim + "' 2>&1 >/dev/null";
    FILE* f = ::popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    const int st = ::pclose(f);
    EXPECT_EQ(WIFEXITED(st) ? WEXITSTATUS(st) : -1, 1);
    EXPECT_NE(std::string(buf, n).find(c.diz), std::string::npos) << std::string(buf, n);
    EXPECT_EQ(SemQuebra(Executar(Dir() + " --print-profile").texto), antes) << "nothing was merged";
  }
}

TEST_F(ProfileProcess, ImportOfABadFileFailsAndLeavesTheProfileUntouched) {
  std::string antes;
  NoPerfilDoProcesso([&](PlayerInfo& p) {
    p.moedas = 42;
    p.Salvar(true, false);
    antes = eng::PlayerPrefs::GetString(PlayerInfo::kChave);
  });
  std::string ruim = (pasta_ / "ruim.json").string();
  {
    std::ofstream f(ruim);
    // Valid JSON without "pi", which is the member that makes a text a save record.
    f << R"({"tp":{"c":"T01"}})";
  }
  // Too big or too many members for a record: refused before they cost a slow start.
  std::string grande = (pasta_ / "grande.json").string(), membros = (pasta_ / "membros.json").string();
  {
    std::ofstream g(grande);
    // The padding alone is as long as the size limit, so the text around it puts the file over.
    g << R"({"pi":{"m":1,"tp":")" << std::string(PlayerInfo::kMaxBytesDoRegistro, 'x') << R"("}})";
    std::ofstream m(membros);
    m << R"({"pi":{"m":1)";
    // The loop includes its upper bound, so it writes one member more than the limit even before
    // "m" is counted.
    for (int i = 0; i <= PlayerInfo::kMaxMembrosDoRegistro; ++i) m << ",\"k" << i << "\":" << i;
    m << "}}";
  }
  for (const std::string& arq : {ruim, grande, membros}) {
    SCOPED_TRACE(arq);
    Saida s = Executar(Dir() + " --import-profile '" + arq + "'");
    // Exit code 1 stands for a file that was read and refused; a path that does not exist gives 2
    // further down.
    EXPECT_EQ(s.codigo, 1);
  }
  // A file that is not there is a bad command line, as the README has it.
  EXPECT_EQ(Executar(Dir() + " --import-profile '" + (pasta_ / "nao_existe.json").string() + "'").codigo, 2);
  std::string cmd = std::string(ZAN_EXE) + " " + Dir() + " --import-profile '" + ruim + "' 2>&1 >/dev/null";
  FILE* f = ::popen(cmd.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[1024] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  ::pclose(f);
  EXPECT_NE(std::string(buf, n).find("not a Zandorinho save record"), std::string::npos);
  // The raw stored text is compared, not the loaded values, so a rewrite of the record would be
  // noticed too.
  NoPerfilDoProcesso([&](PlayerInfo&) { EXPECT_EQ(eng::PlayerPrefs::GetString(PlayerInfo::kChave), antes); });
}

}  // namespace

// The stderr of a shell command line and its exit code.
Saida ExecutarShell(const std::string& linha) {
  // The command passes through two shells, and the inner one gets it in single quotes, so it
  // should use double quotes itself. Only the error stream reaches the pipe, including what the
  // inner shell reports.
  std::string cmd = "sh -c '" + linha + "' 2>&1 >/dev/null";
  FILE* f = ::popen(cmd.c_str(), "r");
  Saida s{-1, {}};
  if (!f) return s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.texto.append(buf, n);
  int st = ::pclose(f);
  s.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return s;
}

TEST_F(ProfileProcess, CommandsThatCannotSaveOrWriteSayWhyAndExitNonZero) {
  NoPerfilDoProcesso([](PlayerInfo& p) {
    p.moedas = 10;
    p.Salvar(true, false);
  });
  const std::string bom = (pasta_ / "bom.json").string();
  std::ofstream(bom) << R"({"pi":{"m":999}})";
  // A plain file used below as if it were a folder, so that creating the data directory under it
  // must fail.
  std::ofstream(pasta_ / "arquivo") << "x";
  // The path is left unquoted because ExecutarShell already wraps the whole line in single quotes;
  // it must therefore hold no spaces.
  const std::string exe = ZAN_EXE, dir = "--data-dir " + pasta_.string();
  const std::string saida = (pasta_ / "saida.json").string();
  // A file-size limit of zero is a full disk; the signal it raises is ignored as on a real disk.
  const std::string cheio = "trap \"\" XFSZ; ulimit -f 0; ";
  struct Caso {
    std::string linha;
    std::string diz;
    std::string semArquivo;  // must not exist afterwards
  };
  // Four ways to fail: a data folder that cannot be created, then a save, an export and a report
  // on a full disk. Each message has to give the actual cause.
  const Caso casos[] = {
      {exe + " --data-dir " + (pasta_ / "arquivo" / "sub").string() + " --import-profile " + bom, "Not a directory",
       ""},
      {cheio + exe + " " + dir + " --import-profile " + bom, "was not saved: saving preferences failed", ""},
      {cheio + exe + " " + dir + " --export-profile " + saida, "File too large", saida},
      {cheio + exe + " " + dir + " --headless --frames 3 --report " + saida, "File too large", saida},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linha);
    Saida s = ExecutarShell(c.linha);
    EXPECT_EQ(s.codigo, 1) << s.texto;
    EXPECT_NE(s.texto.find(c.diz), std::string::npos) << s.texto;
    // "not an error" is SQLite's text for its success code. Seeing it would mean that the real
    // cause was lost before the message was built.
    EXPECT_EQ(s.texto.find("not an error"), std::string::npos) << s.texto;
    if (!c.semArquivo.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.semArquivo)) << "no empty file is left";
    }
    // Files are written under a temporary name first, and a failed write must remove that one as
    // well as leave no target.
    for (auto& e : std::filesystem::directory_iterator(pasta_))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
  NoPerfilDoProcesso([](PlayerInfo& p) { EXPECT_EQ(p.moedas, 10) << "nothing half-imported"; });
}

TEST_F(ProfileProcess, ACommandOnAProfileInUseByTheGameIsRefusedAndSaysSo) {
  const std::string bom = (pasta_ / "bom.json").string();
  std::ofstream(bom) << R"({"pi":{"m":999}})";
  // A process that holds the profile as the game does, until the test lets it go: it says
  // when it holds it, so nothing waits on the clock.
  int pronto[2], soltar[2];
  // One pipe carries the child's report that it holds the profile; the other keeps it waiting
  // until the test closes its end.
  ASSERT_EQ(::pipe(pronto), 0);
  ASSERT_EQ(::pipe(soltar), 0);
  const pid_t dono = ::fork();
  if (dono == 0) {
    ::close(pronto[0]);
    ::close(soltar[1]);
    // The child inherits the fixture's open store through fork, so it lets go of that before it
    // opens the shared folder.
    eng::PlayerPrefs::Close();
    const bool ok = eng::PlayerPrefs::Open(pasta_) == eng::PlayerPrefs::OpenResult::Persistent;
    char c = ok ? 1 : 0;
    // The child leaves through _exit on all its paths, so it does not run the test program's exit
    // handlers or go on with the remaining tests.
    if (::write(pronto[1], &c, 1) != 1) ::_exit(2);
    ::read(soltar[0], &c, 1);  // returns once the test closes its end
    ::_exit(0);
  }
  ::close(pronto[1]);
  ::close(soltar[0]);
  char ok = 0;
  // This blocks until the child reports. Should the child die first, its end of the pipe closes
  // and the read returns 0, which fails here instead of hanging.
  ASSERT_EQ(::read(pronto[0], &ok, 1), 1);
  ::close(pronto[0]);
  // The child still holds the profile at this point, so the import has to be refused.
  Saida s = ExecutarShell(std::string(ZAN_EXE) + " " + Dir() + " --import-profile " + bom);
  ::close(soltar[1]);
  ::waitpid(dono, nullptr, 0);
  // Checked after the child has been released and reaped, so a failure here does not leave a
  // process behind that still holds the profile.
  ASSERT_EQ(ok, 1) << "the holder opened the profile";
  EXPECT_EQ(s.codigo, 1);
  // The message must give the holder's process number, so the player knows which one to close.
  EXPECT_NE(s.texto.find("in use by another Zandorinho (process " + std::to_string(dono) + ")"), std::string::npos)
      << s.texto;
  // The child has ended by now, so the folder is free and its profile can be opened here.
  NoPerfilDoProcesso([](PlayerInfo& p) { EXPECT_NE(p.moedas, 999) << "the refused import changed nothing"; });
}
