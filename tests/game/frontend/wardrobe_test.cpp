// The wardrobe's and the garage's decisive rules on the real wearables: whole-code ownership,
// price order with the exclusive outfit's listing rule, the counter's wrap, the camera flight's
// end pose, one model per kind after dressing twice, glasses hidden by helmets, the ride menu's
// guards, and the names of every wearable in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "MenuScreenFixture.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTesting.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/services/PlayerPrefs.h"
#include "game/content/PartesZandorinho.h"
#include "game/frontend/CustomizarZandorinho.h"
#include "game/frontend/GUIMenuVisual.h"
#include "game/frontend/GUITransportes.h"
#include "game/frontend/MenuTransportes.h"
#include "game/localization/Idioma.h"
#include "game/localization/Textos.h"
#include "game/localization/TextosAcessorios.h"
#include "game/modeling/ModeloZandorinho.h"
#include "game/player/PlayerVisual.h"
#include "game/player/VisualDoZandorinho.h"
#include "game/progression/GameInfo.h"
#include "game/progression/PlayerInfo.h"
#include "game/shared/GUIRects.h"
#include "support/EngineFixture.h"

namespace {

using game::TipoDeParteZandorinho;
using T = TipoDeParteZandorinho;

// Fixture for the wardrobe and garage tests: preferences in a temporary folder, the beta flag off
// and the real wearables registered. Its helpers build what a menu needs, so a test can open one
// without loading a scene.
class Vestuario : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run side by side out of one another's preferences.
    // Tests of one process reuse the same name, hence the DeleteAll below and the removal in
    // TearDown.
    pasta_ = std::filesystem::temp_directory_path() / ("zan_vestuario_" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta_);
    eng::PlayerPrefs::Open(pasta_);
    eng::PlayerPrefs::DeleteAll();
    game::PlayerInfo::Descartar();
    game::GameInfo::beta = false;
    // Modelos depends on this registration; the ASSERT stops the test here rather than letting it
    // go on with no wearables.
    ASSERT_TRUE(game::PartesZandorinho::Registrar());
  }
  void TearDown() override {
    // The base fixture goes first, while the preferences are still open, and the folder is deleted
    // only once they are closed.
    EngineTest::TearDown();
    game::GameInfo::beta = false;
    game::PlayerInfo::Descartar();
    eng::PlayerPrefs::Close();
    std::filesystem::remove_all(pasta_);
  }
  // The character with his head joint, as the game scene builds him.
  eng::Transform* Personagem() {
    // Returns the head joint, not the root; tests that need the whole character climb from it with
    // parent(). The search is depth-first with its own stack, and gives null if no joint has that
    // name.
    eng::GameObject* j = eng::GameObject::Create("Zandorinho");
    game::ModeloZandorinho::Construir(j);
    std::vector<eng::Transform*> pilha{j->transform()};
    while (!pilha.empty()) {
      eng::Transform* t = pilha.back();
      pilha.pop_back();
      if (t->gameObject()->name() == game::ModeloZandorinho::kJuntaCabeca) return t;
      for (int i = 0; i < t->childCount(); ++i) pilha.push_back(t->GetChild(i));
    }
    return nullptr;
  }
  // The exclusive outfit goes to *exclusiva instead of the list, but only when the caller passes
  // that pointer; without it the outfit stays among the others. If no part is exclusive,
  // *exclusiva is left untouched.
  std::vector<const eng::Prefab*> Modelos(T tipo, const eng::Prefab** exclusiva = nullptr) {
    std::vector<const eng::Prefab*> out;
    for (const eng::Prefab* p : eng::Resources::LoadAllPrefabs(game::PartesZandorinho::Pasta(tipo))) {
      const auto* d = game::PartesZandorinho::DadosDe(p);
      if (d && d->exclusiva && exclusiva)
        *exclusiva = p;
      else
        out.push_back(p);
    }
    return out;
  }
  // A wardrobe on its own camera object, opened.
  game::GUIMenuVisual* Guarda(eng::Transform* cabeca) {
    eng::GameObject* cam = eng::GameObject::Create("CameraMenu");
    // The head and the model lists are assigned before SetEnabled(true), because enabling the menu
    // is what builds its lists and picks the shown part. Tests read both straight after this call,
    // with no frame in between.
    auto* m = cam->AddComponent<game::GUIMenuVisual>();
    m->cabecaDoZandorinho.Reset(cabeca);
    m->modelosCoberturas = Modelos(T::COBERTURA);
    m->modelosRoupas = Modelos(T::ROUPA, &m->modeloRoupaExclusiva);
    m->modelosOculos = Modelos(T::OCULOS);
    m->SetEnabled(true);
    return m;
  }
  std::filesystem::path pasta_;
};

// Codes are stored back to back with no separator, so a plain substring search is not enough:
// "c012" occurs inside "oc012" and at the start of "c0120", yet neither means that the cap is
// owned. An empty list or an empty code owns nothing.
TEST(CodigosDoVisual, OwnershipComparesWholeCodes) {
  struct Caso {
    const char* lista;
    const char* codigo;
    bool possui;
  } casos[] = {
      {"c000r000oc000oc012", "c012", false},  // only inside the glasses' code
      {"c000r000oc000oc012", "oc012", true},
      {"c000r000oc000", "r000", true},
      {"c000r000oc000", "c000", true},
      {"c0120", "c012", false},  // a longer code
      {"", "c000", false},
      {"c000", "", false},
      {"c000 r001", "r001", true},  // stray characters between codes are skipped
  };
  for (const Caso& c : casos)
    EXPECT_EQ(game::CustomizarZandorinho::ContemCodigo(c.lista, c.codigo), c.possui) << c.lista << " / " << c.codigo;
}

// The outfit is listed when beta is on or the player owns it, so it is missing from just one of
// the four combinations.
TEST_F(Vestuario, ListsAreSortedByPriceAndTheExclusiveOutfitIsListedOnlyForOwnersOrInBeta) {
  struct Caso {
    bool beta, possui;
    bool listada;
  };
  // The two cases without ownership run first, so an r045 acquired by a later case cannot reach
  // them.
  for (Caso c : {Caso{false, false, false}, Caso{true, false, true}, Caso{false, true, true}, Caso{true, true, true}}) {
    // The trace shows beta and then ownership as digits: "10" is beta on, outfit not owned.
    SCOPED_TRACE(std::to_string(c.beta) + std::to_string(c.possui));
    game::PlayerInfo::Descartar();
    game::GameInfo::beta = c.beta;
    if (c.possui) game::PlayerInfo::GetPlayerInfo().AddVisualAdquirido("r045");
    game::GUIMenuVisual* m = Guarda(Personagem());
    for (auto* lista : {&m->coberturas, &m->roupas, &m->oculos}) {
      ASSERT_FALSE(lista->empty());
      // The comparison is strict, so parts of equal price pass in either order.
      EXPECT_TRUE(std::is_sorted(lista->begin(), lista->end(),
                                 [](const auto& a, const auto& b) { return a->preco < b->preco; }));
    }
    EXPECT_EQ(m->coberturas.size(), 40u);
    EXPECT_EQ(m->oculos.size(), 25u);
    const auto n = std::count_if(m->roupas.begin(), m->roupas.end(), [](const auto& p) { return p->codigo == "r045"; });
    // Counting, rather than searching, also catches the outfit being listed twice. With it the
    // list has 45 + 1 = 46 outfits.
    EXPECT_EQ(n, c.listada ? 1 : 0);
    EXPECT_EQ(m->roupas.size(), c.listada ? 46u : 45u);
    Frame();
  }
}

TEST_F(Vestuario, OpeningShowsTheWornPartsAndTheCounterWrapsBothWays) {
  // Set before the menu opens, since opening is when the worn part is looked up and its index
  // taken.
  game::PlayerInfo::GetPlayerInfo().SetVisualAtivo("c012", T::COBERTURA);
  game::GUIMenuVisual* m = Guarda(Personagem());
  ASSERT_TRUE(m->parteVisualizada);
  EXPECT_EQ(m->parteVisualizada->codigo, "c012");
  EXPECT_EQ(m->tipoDeParte, T::COBERTURA);
  EXPECT_EQ(m->coberturas[static_cast<size_t>(m->indiceParte)]->codigo, "c012");
  // The last valid index, not a count: 40 pieces of headgear give 39.
  EXPECT_EQ(m->maxIndiceParte, 39);
  EXPECT_TRUE(m->coberturaVisualizada->gameObject()->activeSelf());

  // Writing the index shows nothing by itself; the next step starts from it. From 39 a step
  // forward lands on 0, and a step back from 0 returns to 39.
  m->indiceParte = m->maxIndiceParte;
  m->ProximaParte();
  EXPECT_EQ(m->indiceParte, 0);
  EXPECT_EQ(m->parteVisualizada.get(), m->coberturas.front().get());
  m->ParteAnterior();
  EXPECT_EQ(m->indiceParte, m->maxIndiceParte);
  EXPECT_EQ(m->parteVisualizada.get(), m->coberturas.back().get());
  // Only the shown headgear is on the preview head.
  const auto ativos = std::count_if(m->coberturas.begin(), m->coberturas.end(),
                                    [](const auto& p) { return p->gameObject()->activeSelf(); });
  // All the headgear is instantiated on the same head, so a step must hide the previous piece as
  // well as show the new one, or two would overlap.
  EXPECT_EQ(ativos, 1);
}

TEST_F(Vestuario, AWornCodeMissingFromItsListFallsBackToTheCheapestAndEmptyListsDoNotCrash) {
  // No wearable has the code c999. Index 0 is the cheapest piece because the list is sorted by
  // price.
  game::PlayerInfo::GetPlayerInfo().SetVisualAtivo("c999", T::COBERTURA);
  game::GUIMenuVisual* m = Guarda(Personagem());
  EXPECT_EQ(m->indiceParte, 0);
  EXPECT_EQ(m->parteVisualizada.get(), m->coberturas.front().get());

  // A menu with neither head nor models: stepping and changing tab must cope with a list that has
  // no valid index, leaving no shown part and no action to offer.
  eng::GameObject* vazio = eng::GameObject::Create("CameraVazia");
  auto* v = vazio->AddComponent<game::GUIMenuVisual>();
  v->SetEnabled(true);
  v->ProximaParte();
  v->ParteAnterior();
  v->TrocarSelecaoDeParte(T::OCULOS);
  EXPECT_FALSE(v->parteVisualizada);
  EXPECT_EQ(v->AcaoDaParte(), game::CustomizarZandorinho::Acao::NENHUMA);
}

TEST_F(Vestuario, BuyingChecksTheCoinsAndOwnershipAndNeverWears) {
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  game::GUIMenuVisual* m = Guarda(Personagem());
  // The cap is looked up by code and its price read from the part, so the test still holds if the
  // price changes.
  game::VisualDoZandorinho* bone = nullptr;
  for (auto& p : m->coberturas)
    if (p->codigo == "c012") bone = p.get();
  ASSERT_NE(bone, nullptr);
  // One coin short: the purchase is refused and the purse must stay as it was.
  pi.moedas = bone->preco - 1;
  EXPECT_FALSE(m->ComprarParte(bone));
  EXPECT_EQ(pi.moedas, bone->preco - 1);
  pi.moedas = bone->preco;  // exactly enough
  EXPECT_TRUE(m->ComprarParte(bone));
  EXPECT_EQ(pi.moedas, 0);
  // Plenty of coins this time, so the refusal can come only from the cap being owned already.
  pi.moedas = 10000;
  EXPECT_FALSE(m->ComprarParte(bone));  // a second click
  EXPECT_EQ(pi.moedas, 10000);
  // Buying leaves the worn headgear alone: the default c000 is still on.
  EXPECT_EQ(pi.GetVisualAtivo(T::COBERTURA), "c000");
  // The glasses "oc012" do not make the cap "c012" owned (nor the reverse).
  EXPECT_FALSE(game::CustomizarZandorinho::ContemCodigo(pi.GetVisualAdquirido(), "oc012"));
}

TEST_F(Vestuario, TheCameraFlightEndsExactlyOnItsTargetAndAZeroLengthFlightEndsAtOnce) {
  eng::GameObject* cam = eng::GameObject::Create("CameraMenu");
  // A start that differs from the target in both position and rotation, so the flight has to bring
  // both to their end values.
  cam->transform()->SetPositionAndRotation({1, 2, 3}, eng::Quaternion::Euler(0, 30, 0));
  auto* m = cam->AddComponent<game::GUIMenuVisual>();
  const eng::Vector3 alvo{-0.7f, 1.1f, -1.8f}, angulos{10, 20, 0};
  m->StartCoroutine(m->AnimarCamera(alvo, angulos, 1.0f));
  // True with no frame run: StartCoroutine carries the coroutine to its first wait at once, and
  // that already raises the flag.
  EXPECT_TRUE(m->animandoCamera);
  int quadros = 0;
  // The cap of 200 frames, 4 s at 0.02 s each, makes a flight that never ends fail the test
  // instead of hanging it.
  while (m->animandoCamera && quadros < 200) {
    Frame(0.02);
    ++quadros;
  }
  EXPECT_FALSE(m->animandoCamera);
  // 5.3 units at 4 per second: about 1.3 s.
  EXPECT_NEAR(quadros, 67, 3);
  EXPECT_LT(eng::Vector3::Distance(cam->transform()->position(), alvo), 1e-4f);
  // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
  // of 0.9999 allows a difference of about 1.6 degrees.
  EXPECT_GT(std::fabs(eng::Quaternion::Dot(cam->transform()->rotation(), eng::Quaternion::Euler(angulos))), 0.9999f);

  // The camera already stands on alvo, so there is no distance to cover: the flight must finish
  // inside StartCoroutine and still apply the new rotation.
  m->StartCoroutine(m->AnimarCamera(alvo, {0, 90, 0}, 1.0f));
  EXPECT_FALSE(m->animandoCamera);
  EXPECT_GT(std::fabs(eng::Quaternion::Dot(cam->transform()->rotation(), eng::Quaternion::Euler(0, 90, 0))), 0.9999f);
}

TEST_F(Vestuario, TheFramingFollowsTheCharacterWhereverHeStands) {
  eng::Transform* cabeca = Personagem();
  game::GUIMenuVisual* m = Guarda(cabeca);
  eng::Transform* raiz = cabeca;
  while (raiz->parent()) raiz = raiz->parent();
  // Two turns, because at 0 degrees an offset left in world axes would look the same as one turned
  // with the character.
  for (float giro : {0.0f, 120.0f}) {
    // He is moved after the wardrobe opened, so the pose has to come from where he stands at the
    // time of the call, not from values kept at opening.
    raiz->SetPositionAndRotation({5, 0, -2}, eng::Quaternion::Euler(0, giro, 0));
    for (T tipo : {T::COBERTURA, T::ROUPA, T::OCULOS}) {
      eng::Vector3 pos, euler;
      m->PoseDoEnquadramento(tipo, pos, euler);
      const auto e = game::GUIMenuVisual::EnquadramentoDe(tipo);
      // The offset is turned by the root's rotation, not the head's, and added to the head's
      // position.
      const eng::Vector3 alvo = cabeca->position() + raiz->rotation() * e.alvo;
      EXPECT_NEAR(eng::Vector3::Distance(pos, alvo), e.distancia, 1e-3f);
      // The camera looks at his point of interest, from in front of him.
      const eng::Vector3 olhar = eng::Quaternion::Euler(euler) * eng::Vector3::forward();
      EXPECT_GT(eng::Vector3::Dot(olhar, (alvo - pos).normalized()), 0.9999f);
      const eng::Vector3 frente = raiz->rotation() * eng::Vector3::right();  // his face looks along +x
      // Looking against his facing direction: -0.8 keeps the camera within about 37 degrees of
      // straight in front of him.
      EXPECT_LT(eng::Vector3::Dot(olhar, frente), -0.8f);
    }
  }
}

// The head close-ups keep the shown headgear whole: with the tallest hat its top stays below
// the wallet and his chin above the panel; under a cap the glasses close-up stays close.
TEST_F(Vestuario, TheHeadCloseUpsMakeRoomForATallHat) {
  eng::Transform* cabeca = Personagem();
  game::GUIMenuVisual* m = Guarda(cabeca);
  auto* cam = m->gameObject()->AddComponent<eng::Camera>();
  // The 22 degrees in naTela are half of this angle; the two must change together.
  cam->fieldOfView = 44.0f;
  Frames(3);
  ASSERT_FALSE(m->coberturas.empty());
  // Selects the part by its index and lets TrocarParte put it on the head. A failed ASSERT in here
  // leaves only the lambda, and the test goes on.
  auto mostrar = [&](const char* codigo) {
    for (size_t i = 0; i < m->coberturas.size(); ++i)
      if (m->coberturas[i]->codigo == codigo) m->indiceParte = static_cast<int>(i);
    m->TrocarParte(T::COBERTURA);
    ASSERT_TRUE(m->coberturaVisualizada);
    ASSERT_EQ(m->coberturaVisualizada->codigo, codigo);
  };
  // Height on the view of a world point, for a camera at `pos` looking along `euler`.
  auto naTela = [&](const eng::Vector3& pos, const eng::Vector3& euler, const eng::Vector3& p) {
    const eng::Quaternion q = eng::Quaternion::Euler(euler);
    const eng::Vector3 d = p - pos;
    const float frente = eng::Vector3::Dot(d, q * eng::Vector3::forward());
    // 0 is the centre of the view, 1 its top edge and -1 its bottom edge. At a depth of 2 half the
    // view is 2 * tan 22° = 0.81 high, so a point 0.40 above the axis gives about 0.5. The point
    // must lie in front of the camera, or the depth is zero or negative.
    return eng::Vector3::Dot(d, q * eng::Vector3::up()) / (frente * std::tan(22.0f * eng::Mathf::Deg2Rad));
  };
  // The chin is given in the head joint's own space and only its world height is kept; the checks
  // below place it on the head's vertical axis.
  const float queixo = cabeca->localToWorldMatrix().MultiplyPoint({0, -0.25f, 0.2f}).y;
  const eng::Vector3 c = cabeca->position();
  // Filled in the order of the loop below: [0] under the wizard's hat, [1] under the cap.
  float distanciaDosOculos[2] = {0, 0};
  int n = 0;
  // The wizard's hat (the tallest) and the cap.
  for (const char* codigo : {"c010", "c000"}) {
    mostrar(codigo);
    // Read after mostrar, because the top depends on the headgear being shown.
    const float topo = m->TopoDaCabeca();
    // Makes sure the hat really counts in the measured top; if it did not, the framing checks
    // below would pass without testing a tall hat.
    EXPECT_GT(topo - c.y, std::string(codigo) == "c010" ? 0.7f : 0.2f);
    for (T tipo : {T::COBERTURA, T::OCULOS}) {
      SCOPED_TRACE(std::string(codigo) + " " + std::to_string(static_cast<int>(tipo)));
      eng::Vector3 pos, euler;
      m->PoseDoEnquadramento(tipo, pos, euler);
      EXPECT_LE(naTela(pos, euler, {c.x, topo, c.z}), game::GUIMenuVisual::kTopoDoChapeuNaTela + 0.05f);
      EXPECT_GE(naTela(pos, euler, {c.x, queixo, c.z}), game::GUIMenuVisual::kQueixoNaTelaMin - 0.05f);
      if (tipo == T::OCULOS) distanciaDosOculos[n] = eng::Vector3::Distance(pos, c);
    }
    ++n;
  }
  // Under a cap the glasses close-up stays as close as authored; only a tall hat pulls it back.
  const auto e = game::GUIMenuVisual::EnquadramentoDe(T::OCULOS);
  // The measured distance goes to the head joint while e.distancia counts from the framing's own
  // target, so the 0.35 also has to cover the offset between the two.
  EXPECT_NEAR(distanciaDosOculos[1], e.distancia, 0.35f);
  // The glasses view must stand at least 20% further back under the hat than under the cap.
  EXPECT_GT(distanciaDosOculos[0], distanciaDosOculos[1] * 1.2f);
}

TEST_F(Vestuario, DressingTwiceLeavesOneModelPerKindAndHelmetsHideGlasses) {
  eng::Transform* cabeca = Personagem();
  eng::GameObject* dono = eng::GameObject::Create("Visual");
  auto* pv = dono->AddComponent<game::PlayerVisual>();
  // CarregarVisual works on these two: the head that receives the models and the material that
  // receives the textures.
  pv->cabeca.Reset(cabeca);
  pv->mesh = game::ModeloZandorinho::Material();
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  // Counts the parts hanging on the head joint, hidden ones included. An outfit is not among them,
  // so a dressed character has two: headgear and glasses.
  auto partesNaCabeca = [&] {
    int n = 0;
    for (int i = 0; i < cabeca->childCount(); ++i)
      if (cabeca->GetChild(i)->gameObject()->GetComponent<game::VisualDoZandorinho>()) ++n;
    return n;
  };
  // Dressed twice with no frame in between: the count of 2 right away means the first pair has
  // already left the head, and the same count after Frame() means that the frame's clean-up took
  // none of the new pair.
  pv->CarregarVisual();
  pv->CarregarVisual();
  EXPECT_EQ(partesNaCabeca(), 2);
  Frame();
  EXPECT_EQ(partesNaCabeca(), 2);
  EXPECT_TRUE(pv->OculosVisiveis());
  EXPECT_NE(pv->mesh->GetTexture("_MainTex"), nullptr);
  EXPECT_NE(pv->mesh->GetTexture("_OculosBlendTex"), nullptr);

  pi.SetVisualAtivo("c023", T::COBERTURA);  // astronaut helmet
  pv->CarregarVisual();
  EXPECT_FALSE(pv->OculosVisiveis());
  // Switching the character off and on again must not bring back the glasses that the helmet
  // hides, while the helmet itself returns.
  pv->Desativar();
  pv->Ativar();
  EXPECT_FALSE(pv->OculosVisiveis());
  EXPECT_TRUE(pv->cobertura->activeSelf());
  // A hat that leaves the face open must undo the hiding done for the helmet.
  pi.SetVisualAtivo("c014", T::COBERTURA);  // cowboy hat
  pv->CarregarVisual();
  EXPECT_TRUE(pv->OculosVisiveis());

  // No glasses worn: checking whether they hide is a no-op.
  pi.SetVisualAtivo("oc999", T::OCULOS);
  // No glasses have the code oc999, so the earlier pair is taken off and none replaces it, leaving
  // the headgear as the one part on the head.
  pv->CarregarVisual();
  EXPECT_FALSE(pv->oculos);
  pv->VerificarSeOcultaOculos();
  pv->Ativar();
  EXPECT_EQ(partesNaCabeca(), 1);
}

// Checks both directions: from the name slots to the templates, then from the templates to the
// slots and to a name in each language.
TEST_F(Vestuario, EveryWearableNameHasATemplateAndEveryTemplateHasANameInEveryLanguage) {
  std::vector<std::string> comNome;
  for (int s = 0; s < game::TextosAcessorios::kSlots; ++s) {
    std::string c(game::TextosAcessorios::NomeDoCodigo(s));
    // Lower case, to match the codes used in the template paths. The cast to unsigned char matters
    // because tolower is undefined for negative char values.
    std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    comNome.push_back(c);
    // rfind with position 0 matches only at the start. So "oc012" goes to the glasses folder,
    // "c012" to the headgear and "r045" to the outfits, which also take any other first letter.
    const char* pasta = c.rfind("oc", 0) == 0 ? game::PartesZandorinho::kOculos
                        : c[0] == 'c'         ? game::PartesZandorinho::kCoberturas
                                              : game::PartesZandorinho::kRoupas;
    EXPECT_NE(eng::Prefab::Find(std::string(pasta) + "/" + c), nullptr) << c;
  }
  // 40 pieces of headgear, 25 glasses and 46 outfits with the exclusive one: the sizes the
  // wardrobe lists have in the test above.
  EXPECT_EQ(comNome.size(), 111u);
  eng::GameObject* g = eng::GameObject::Create("Textos");
  auto* t = g->AddComponent<game::TextosAcessorios>();
  for (int idioma = 0; idioma < 5; ++idioma) {
    // Loads one language into the same component; the names checked below must then be there,
    // "n/a" being the answer for a code without one.
    t->ConsomeTextos(static_cast<game::Idioma>(idioma));
    for (const auto& d : game::PartesZandorinho::Todas()) {
      EXPECT_NE(t->GetNome(d.codigo), "n/a") << d.codigo << " in language " << idioma;
      EXPECT_NE(std::find(comNome.begin(), comNome.end(), d.codigo), comNome.end()) << d.codigo;
    }
  }
  // Prices run from free to dear; the defaults are free; exactly one outfit is exclusive.
  int gratis = 0, caros = 0, exclusivas = 0;
  for (const auto& d : game::PartesZandorinho::Todas()) {
    // Each comparison adds 0 or 1, so one pass over the parts gives all three totals.
    gratis += d.preco == 0;
    caros += d.preco >= 5000;
    exclusivas += d.exclusiva;
    if (d.codigo == "c000" || d.codigo == "r000" || d.codigo == "oc000") {
      EXPECT_EQ(d.preco, 0) << d.codigo;
    }
    if (d.tipo == T::ROUPA) {
      // Checked for outfits alone: their texture path has to lead to a PNG file.
      EXPECT_NE(eng::Resources::FindFile(d.textura, {".png"}), std::nullopt) << d.codigo;
    }
  }
  // The three defaults alone reach this minimum.
  EXPECT_GE(gratis, 3);
  EXPECT_GE(caros, 3);
  EXPECT_EQ(exclusivas, 1);
}

TEST_F(Vestuario, TheShirtPrintReadsFromHisRightToHisLeftAndSkinSamplesWhite) {
  eng::Transform* cabeca = Personagem();
  eng::Transform* raiz = cabeca;
  while (raiz->parent()) raiz = raiz->parent();
  eng::Transform* tronco = raiz->Find("zandorinho/Quadril/Tronco");
  ASSERT_NE(tronco, nullptr);
  eng::Mesh* m = tronco->gameObject()->GetComponent<eng::MeshFilter>()->mesh();
  ASSERT_NE(m, nullptr);
  int frente = 0;
  for (size_t i = 0; i < m->vertices.size(); ++i) {
    // Keeps the vertices whose normal is within 60 degrees of the mesh's +z, the front of the
    // torso.
    if (m->normals[i].z < 0.5f) continue;
    ++frente;
    // Seen from the front his right (+x) is the viewer's left: the start of the print.
    if (m->vertices[i].x > 0.1f) {
      // The chest takes u from 0 to 0.5, so 0.25 is its middle: his right side must fall in the
      // first half of the print and his left side in the second, or the print would be mirrored.
      // Vertices within 0.1 of the centre line are not tested for side.
      EXPECT_LT(m->uv[i].x, 0.25f);
    }
    if (m->vertices[i].x < -0.1f) {
      EXPECT_GT(m->uv[i].x, 0.25f);
    }
    EXPECT_LT(m->uv[i].x, 0.5f);  // inside the chest's region of the atlas
    EXPECT_LT(m->uv[i].y, 0.5f);
  }
  // Without this the loop would pass on a torso with no front vertices at all.
  EXPECT_GT(frente, 0);
  eng::Mesh* pe = raiz->Find("zandorinho/Quadril/CoxaE")->gameObject()->GetComponent<eng::MeshFilter>()->mesh();
  for (const eng::Vector2& uv : pe->uv) EXPECT_GT(uv.x, 0.5f);  // the clothes leave the legs as they are
}

// The ride menu over a catalog the test chooses.
class MenuDeTeste : public game::MenuTransportes {
 public:
  // Left without a value it stands for a catalog that could not be had, which is different from a
  // catalog with no rides in it.
  std::optional<std::vector<game::TransportePtr>> catalogo;

 protected:
  // The menu asks for its rides through this virtual, so catalogo must be filled before
  // SetEnabled(true).
  std::optional<std::vector<game::TransportePtr>> GetTransportes() override { return catalogo; }
};

// A ride with just what these tests need: code, price and a model path built from the code, such
// as "Transportes/T01".
game::TransportePtr Ride(const char* codigo, int preco) {
  auto t = std::make_shared<game::Transporte>();
  t->codigo = codigo;
  t->preco = preco;
  t->caminhoDoModelo = std::string("Transportes/") + codigo;
  return t;
}

TEST_F(Vestuario, TheRideMenuSortsByPriceGuardsItsPurchasesAndOpensEmptyWithoutACatalog) {
  for (bool semCatalogo : {true, false}) {
    eng::GameObject* g = eng::GameObject::Create("MenuTransportes");
    auto* m = g->AddComponent<MenuDeTeste>();
    // Deliberately out of price order, so that the sorted result, T01, T02, T03, cannot come from
    // the file order.
    if (!semCatalogo) m->catalogo = std::vector{Ride("T03", 4000), Ride("T01", 750), Ride("T02", 2500)};
    m->SetEnabled(true);
    // The list must exist in both cases; without a catalog it is empty, not absent.
    ASSERT_TRUE(m->transportes);
    if (semCatalogo) {
      EXPECT_TRUE(m->transportes->empty());
      EXPECT_FALSE(m->transporteVisualizado);
      // With no rides, stepping must do nothing and leave no action to offer.
      m->ProximoTransporte();
      m->TransporteAnterior();
      EXPECT_EQ(m->AcaoDoVisualizado(), game::MenuTransportes::Acao::NENHUMA);
      continue;
    }
    ASSERT_EQ(m->transportes->size(), 3u);
    EXPECT_EQ((*m->transportes)[0]->codigo, "T01");
    EXPECT_EQ((*m->transportes)[2]->codigo, "T03");
    EXPECT_EQ(m->transporteVisualizado->codigo, "T01");
    // The models keep their file positions: T01 was the second entry.
    EXPECT_FLOAT_EQ(m->transporteVisualizado->instanciaLoja->transform()->position().x, -10.0f + 20.0f);
    game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
    // One coin below T01's price of 750: refused, and the purse untouched.
    pi.moedas = 749;
    EXPECT_FALSE(m->ComprarTransporte(m->transporteVisualizado));
    EXPECT_EQ(pi.moedas, 749);
    pi.moedas = 750;
    EXPECT_TRUE(m->ComprarTransporte(m->transporteVisualizado));
    EXPECT_FALSE(m->ComprarTransporte(m->transporteVisualizado));
    EXPECT_EQ(pi.moedas, 0);
    // Once owned, the ride is offered for mounting instead of for sale.
    EXPECT_EQ(m->AcaoDoVisualizado(), game::MenuTransportes::Acao::MONTAR);
    // Three steps from index 0 in a list of three end on 2. The garage stops at its last ride,
    // where the wardrobe's counter would have wrapped back to 0.
    m->ProximoTransporte();
    m->ProximoTransporte();
    m->ProximoTransporte();
    EXPECT_EQ(m->indiceTransporte, 2);
  }
}

}  // namespace

namespace {

// The wardrobe as drawn and as pressed: the button the screen shows for the shown part, a
// gamepad's presses, and Back during the camera's flight.
class GuardaNaTela : public Vestuario {
 protected:
  // Opens the wardrobe and waits out its first camera flight, since tab changes are ignored while
  // the camera moves. 90 frames at 60 per second are 1.5 s.
  void SetUp() override {
    Vestuario::SetUp();
    progtest::TelaDeMenuEmIngles();
    game::GameInfo::utilizandoGamepad = false;
    m = Guarda(Personagem());
    Quadros(90);  // the flight to the head
    ASSERT_FALSE(m->animandoCamera);
  }
  void TearDown() override {
    // The gamepad flag, the GUI rectangles and the 2D drawing are global state, so they are put
    // back for the tests that follow.
    game::GameInfo::utilizandoGamepad = false;
    game::GUIRects::Reset();
    eng::Draw2D::Clear();
    Vestuario::TearDown();
  }
  // Runs frames through the GUI test driver, so that the screen is drawn and Find and Click have
  // its buttons to work on.
  void Quadros(int n) { eng::GuiTest::RunFrames(n, 1.0 / 60.0); }
  // Press and release come in separate frames: the menu sees the key go down once, and it is up
  // again before the next press. A call therefore takes two frames of any camera flight.
  void Tecla(eng::KeyCode k) {
    eng::Input::PushEvent({eng::InputEvent::KeyDown, 0, {}, k});
    Quadros(1);
    eng::Input::PushEvent({eng::InputEvent::KeyUp, 0, {}, k});
    Quadros(1);
  }
  // Steps through one full round of the list at most, so a code that is not there fails the ASSERT
  // instead of looping for ever. The last frame redraws the button for the part now shown.
  void Mostrar(const char* codigo) {
    for (int i = 0; i <= m->maxIndiceParte && m->parteVisualizada->codigo != codigo; ++i) m->ProximaParte();
    ASSERT_EQ(m->parteVisualizada->codigo, codigo);
    Quadros(1);
  }
  game::GUIMenuVisual* m = nullptr;
};

TEST_F(GuardaNaTela, TheButtonShownBuysAtTheExactPriceAndOwnershipIsByWholeCode) {
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  Mostrar("c012");
  const int preco = m->parteVisualizada->preco;
  ASSERT_GT(preco, 1);
  // Find answers from the last frame drawn, so a change in the coins needs a frame before the
  // button is looked up.
  pi.moedas = preco - 1;
  Quadros(1);
  EXPECT_EQ(eng::GuiTest::Find("btAcao"), nullptr) << "one coin short: no active buy button";
  // The glasses "oc012" owned: the cap "c012" is still for sale, not to wear.
  pi.AddVisualAdquirido("oc012");
  pi.moedas = preco;
  Quadros(1);
  const eng::GuiDrawCommand* b = eng::GuiTest::Find("btAcao");
  ASSERT_NE(b, nullptr) << "the exact price is enough";
  EXPECT_EQ(b->style, "botaoDeMoeda");
  EXPECT_TRUE(b->interactive);
  // Click also brings the drawn screen up to date: the lookups after it run no frame of their own.
  // The command in b describes the button before the click, so it is fetched again.
  ASSERT_TRUE(eng::GuiTest::Click("btAcao"));
  EXPECT_EQ(pi.moedas, 0);
  EXPECT_TRUE(m->Possui(*m->parteVisualizada));
  // Bought, not worn: the button now offers to wear it, and wearing it is a click.
  b = eng::GuiTest::Find("btAcao");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text, game::Textos::GetInstance().GetTexto(game::TextosEnum::VESTIR));
  ASSERT_TRUE(eng::GuiTest::Click("btAcao"));
  EXPECT_EQ(pi.GetVisualAtivo(T::COBERTURA), "c012");
  EXPECT_EQ(eng::GuiTest::Find("btAcao"), nullptr) << "worn: a plain label";
}

TEST_F(GuardaNaTela, AGamepadBuysWearsAndChangesTabsAndBackDuringAFlightIsTakenWhenItEnds) {
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  game::GameInfo::utilizandoGamepad = true;
  Mostrar("c012");
  pi.moedas = m->parteVisualizada->preco;
  // The same button does both jobs in turn: the first press buys and leaves the part unworn, the
  // second wears it.
  Tecla(eng::KeyCode::JoystickA);
  EXPECT_EQ(pi.moedas, 0) << "the pad's A buys the shown part";
  EXPECT_TRUE(m->Possui(*m->parteVisualizada));
  Tecla(eng::KeyCode::JoystickA);
  EXPECT_EQ(pi.GetVisualAtivo(T::COBERTURA), "c012") << "and then wears it";

  // The tabs run headgear, outfits, glasses, and a change of tab starts a flight to the new
  // framing.
  Tecla(eng::KeyCode::DownArrow);
  EXPECT_EQ(m->tipoDeParte, T::ROUPA);
  EXPECT_TRUE(m->animandoCamera) << "the camera flies to the body";
  Quadros(90);
  Tecla(eng::KeyCode::UpArrow);
  EXPECT_EQ(m->tipoDeParte, T::COBERTURA);
  // This press comes two frames into the flight back to the head and is dropped, not kept for
  // later: after the 90 frames the tab is still the headgear, and it takes a new press to move.
  Tecla(eng::KeyCode::UpArrow);
  EXPECT_EQ(m->tipoDeParte, T::COBERTURA) << "no tab change while the camera flies";
  Quadros(90);
  Tecla(eng::KeyCode::UpArrow);
  EXPECT_EQ(m->tipoDeParte, T::OCULOS) << "up from the first tab wraps to the last";

  // Back while the camera is still on its way: kept, and the wardrobe leaves after it lands.
  ASSERT_TRUE(m->animandoCamera);
  // Unlike the tab keys, Back pressed in flight is remembered: the wardrobe is not leaving yet,
  // but does so once the camera has landed.
  Tecla(eng::KeyCode::Escape);
  EXPECT_FALSE(m->saindo);
  Quadros(90);
  EXPECT_TRUE(m->saindo) << "the Back pressed during the flight was dropped";
}

// The ride menu as drawn, over a catalog the test chooses.
class GarageDeTeste : public game::GUITransportes {
 public:
  std::optional<std::vector<game::TransportePtr>> catalogo;

 protected:
  // The same hook as in MenuDeTeste, here on the class that also draws the menu, so its button can
  // be looked up and clicked.
  std::optional<std::vector<game::TransportePtr>> GetTransportes() override { return catalogo; }
};

TEST_F(GuardaNaTela, TheRideMenuOffersNoBuyButtonOneCoinShortAndBuysAtTheExactPrice) {
  eng::GameObject* g = eng::GameObject::Create("MenuTransportes");
  // This m hides the fixture's wardrobe, which is still open. Its shown part is the worn default,
  // and a worn part has a plain label, so the btAcao found here is the garage's.
  auto* m = g->AddComponent<GarageDeTeste>();
  m->catalogo = std::vector{Ride("T01", 750), Ride("T02", 2500)};
  m->SetEnabled(true);
  game::PlayerInfo& pi = game::PlayerInfo::GetPlayerInfo();
  pi.moedas = 749;
  // The coins are set before these frames, so the first drawing of the menu already has T01 one
  // coin out of reach.
  Quadros(2);
  ASSERT_EQ(m->transporteVisualizado->codigo, "T01");
  EXPECT_EQ(eng::GuiTest::Find("btAcao"), nullptr) << "an active buy button one coin short";
  pi.moedas = 750;
  Quadros(1);
  const eng::GuiDrawCommand* b = eng::GuiTest::Find("btAcao");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->style, "botaoDeMoeda");
  ASSERT_TRUE(eng::GuiTest::Click("btAcao"));
  // The click charged exactly the 750 coins, and the ride is now offered for mounting.
  EXPECT_EQ(pi.moedas, 0);
  EXPECT_EQ(m->AcaoDoVisualizado(), game::MenuTransportes::Acao::MONTAR);
}

}  // namespace
