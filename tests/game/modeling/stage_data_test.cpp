// The stage files (data/Estagios): the shipped ones are sound and every mesh in them builds; a
// fault is named with its file and place; placements become the objects the blocks are made
// of; the checker tool passes the shipped data, draws its plans and refuses a broken copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/Estagios.h"
#include "game/modeling/EstagioDeDados.h"
#include "game/modeling/Modelagem.h"
#include "game/modeling/Paleta.h"
#include "game/modeling/PecasDeDados.h"

namespace {

namespace fs = std::filesystem;
namespace D = game::EstagioDeDados;
using Json = nlohmann::json;

// Parsing with exceptions off turns a missing or malformed file into a discarded value instead of
// a throw, so the caller has to test the result, as the is_object asserts below do.
Json LerArquivo(const fs::path& p) {
  std::ifstream f(p);
  return Json::parse(f, nullptr, false);
}
fs::path Pasta() { return fs::path(ZAN_SOURCE_DIR) / "data" / "Estagios"; }

// One fault to a line, so the same text serves as the failure message and as the text searched for
// an expected fault.
std::string Juntar(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += e + "\n";
  return s;
}

TEST(StageData, ShippedFilesAreSoundAndEveryMeshBuilds) {
  const Json paleta = LerArquivo(Pasta() / "paleta.json");
  ASSERT_TRUE(paleta.is_object());
  for (const auto& a : game::Estagios::kArquivos) {
    SCOPED_TRACE(a.arquivo);
    // The first field names the data, and the meshes built from it carry that name as a prefix
    // (the placement test expects "teste_colocar/m"), so giving each stage its own name keeps
    // their meshes apart.
    D::Dados d{std::string("teste_") + a.arquivo, LerArquivo(Pasta() / (std::string(a.arquivo) + ".json")), paleta};
    // An ASSERT leaves the whole test, so a stage that does not parse also stops the check of the
    // stages after it.
    ASSERT_TRUE(d.raiz.is_object());
    // The block names come from the code's own table, which lets Verificar report a block the game
    // builds but the file lacks.
    const auto erros = D::Verificar(d.raiz, paleta, a.arquivo, {a.blocos.begin(), a.blocos.end()});
    EXPECT_TRUE(erros.empty()) << Juntar(erros);
    // Goes through the meshes by key, so one that no block places is built too. Three indices make
    // a triangle, so a mesh with fewer than three fails.
    for (auto it = d.raiz["malhas"].begin(); it != d.raiz["malhas"].end(); ++it)
      EXPECT_EQ(D::Malha(d, it.key())->triangles.size() / 3 > 0, true) << it.key();
    // The track keeps five of each template; with fewer templates the blocks ahead run out.
    EXPECT_GE(d.raiz["obstaculos"].size(), 5u);
    // An obstacle carries its mesh inline as a list of parts. Pecas has to return one piece for
    // each entry, so a part that is silently dropped shows up as a smaller count.
    for (const Json& o : d.raiz["obstaculos"])
      EXPECT_EQ(D::Pecas(d, o["malha"], "teste").size(), o["malha"].size()) << o["nome"];
  }
}

// Where the code draws with a stage colour (the colour check's grounds, the crystal pick-up),
// it must be the colour the stage is painted with.
TEST(StageData, ThePaletteFileAndTheCodesPaletteAgree) {
  const Json paleta = LerArquivo(Pasta() / "paleta.json");
  namespace P = game::Paleta;
  // Pairs a key of the palette file with the constant in code. The two names need not match:
  // "preto" is held against kOculos. A colour missing from this table is not compared.
  const std::pair<const char*, eng::Color> comuns[] = {{"pedras", P::kPedras},
                                                       {"pedrasEscuras", P::kPedrasEscuras},
                                                       {"margemVilarejo", P::kMargemVilarejo},
                                                       {"duna", P::kDuna},
                                                       {"dunaClara", P::kDunaClara},
                                                       {"trilhaDeserto", P::kTrilhaDeserto},
                                                       {"pedraCaverna", P::kPedraCaverna},
                                                       {"chaoCaverna", P::kChaoCaverna},
                                                       {"cristal", P::kCristal},
                                                       {"esmeraldaClara", P::kEsmeraldaClara},
                                                       {"fita", P::kFita},
                                                       {"palmeira", P::kPalmeira},
                                                       {"tronco", P::kTronco},
                                                       {"madeiraEscura", P::kMadeiraEscura},
                                                       {"ferro", P::kFerro},
                                                       {"preto", P::kOculos}};
  for (const auto& [nome, cor] : comuns) {
    SCOPED_TRACE(nome);
    // The palette is const, and indexing a const object with an absent key is undefined, so the
    // key is checked first. This also stops the test when the file did not parse, since contains
    // is false for anything but an object.
    ASSERT_TRUE(paleta.contains(nome));
    const eng::Color c = game::PecasDeDados::Cor(paleta[nome], paleta);
    // The channels are compared exactly, with no tolerance, so the constant in code must come out
    // as the very same value as the one read from the file.
    EXPECT_EQ(c.r, cor.r);
    EXPECT_EQ(c.g, cor.g);
    EXPECT_EQ(c.b, cor.b);
  }
}

// A small sound stage, broken one way at a time.
const char* kEstagio = R"({
  "chaos": {"c": {"trilha": "pedra", "trilhaEscura": ["pedra", 0.9], "faixa": "#FFFFFF", "meioFio": "pedra",
                  "margem": "pedra", "larguraMargem": 12}},
  "blocos": {
    "B": {"chao": "c",
          "conteudo": [{"grupo": "G", "pecas": "g", "posicao": [1, 0, 0]}],
          "partesVariaveis": [{"grupo": "G", "pecas": "g"}],
          "decoracoes": [["Poste", "m", [3, 0, 4], [0, 90, 0], {"brilho": true, "filhos": [["luz", "m", [0, 2, 0]]]}]]},
    "B2": {"chao": "c"}
  },
  "grupos": {"g": [["Casa", "m", [5, 0, -8], [0, 180, 0]]]},
  "malhas": {"m": [["caixa", [1, 2, 3], [0, 1, 0], "pedra"],
                   ["esfera", [0.5, 6, 4], [0, 2, 0], ["#102030", 1.2], [0, 0, 0], [1, 0.5, 1]]]},
  "obstaculos": [{"nome": "Pedra", "caminho": "Obstaculos/T/Pedra", "faixas": "dois", "tamanho": [1, 2, 2.9],
                  "alturaSlots": 2.5, "estilhacos": ["pedra", "#FFFFFF"], "malha": [["cone", [1, 2, 0, 6], [0, 1, 0], "pedra"]]}]
})";
// The doubled braces make an object with one member, not an array. "pedra" is the one colour name
// the small stage may use; its other colours are written in hex.
const Json kPaleta = {{"pedra", "#808080"}};

TEST(StageData, EachFaultIsNamedWithItsFileAndPlace) {
  const Json bom = Json::parse(kEstagio);
  // B2 is listed although nothing else in the small stage mentions it, so that removing it can be
  // reported as a missing block.
  const std::vector<std::string> blocos{"B", "B2"};
  // The unbroken stage must give no fault at all; otherwise a fault found below might have been
  // there before the damage.
  ASSERT_TRUE(D::Verificar(bom, kPaleta, "t.json", blocos).empty())
      << Juntar(D::Verificar(bom, kPaleta, "t.json", blocos));
  struct Caso {
    const char* ponteiro;
    Json valor;  // null: the member is removed
    const char* mensagem;
  };
  // The pointer says where the damage is done and the message where it is reported, and the two
  // can differ. Writing 6.5 over the sphere's segments at /malhas/m/1/1/1 is reported for the
  // whole size list at /malhas/m/1/1, and the colour removed at /chaos/c/trilha is reported at its
  // parent /chaos/c.
  const Caso casos[] = {
      {"/malhas/m/0/0", "caixote", "t.json /malhas/m/0/0: unknown shape \"caixote\""},
      {"/malhas/m/0/3", "pedro", "t.json /malhas/m/0/3: unknown colour \"pedro\""},
      {"/malhas/m/1/3/0", "#12345", "t.json /malhas/m/1/3/0: \"#12345\" is not a colour"},
      {"/malhas/m/0/1", Json::array({1, 2}), "t.json /malhas/m/0/1: caixa takes [x, y, z]"},
      {"/malhas/m/1/1/1", 6.5, "t.json /malhas/m/1/1: esfera takes [radius, segments, rings]"},
      {"/malhas/m/0/2", Json::array({0, 1}), "t.json /malhas/m/0/2: a position must be 3 numbers"},
      {"/malhas/m/1/5", "grande", "t.json /malhas/m/1/5: a scale must be 3 numbers"},
      {"/malhas/m/0", Json::array({"caixa", Json::array({1, 1, 1})}), "t.json /malhas/m/0: a part is [shape"},
      {"/chaos/c/trilha", nullptr, "t.json /chaos/c: missing colour \"trilha\""},
      {"/blocos/B/chao", "lama", "t.json /blocos/B/chao: unknown ground \"lama\""},
      {"/blocos/B/decoracoes/0/1", "nada", "t.json /blocos/B/decoracoes/0/1: unknown mesh \"nada\""},
      {"/blocos/B/decoracoes/0/4/brilha", true, "t.json /blocos/B/decoracoes/0/4/brilha: unknown option"},
      {"/blocos/B/decoracoes/0/4/filhos/0/2", Json::array({0, 2}),
       "t.json /blocos/B/decoracoes/0/4/filhos/0/2: a position must be 3 numbers"},
      {"/blocos/B/decoracao", Json::array(), "t.json /blocos/B/decoracao: unknown key"},
      {"/blocos/B/conteudo/0/pecas", "h", "t.json /blocos/B/conteudo/0/pecas: unknown group \"h\""},
      {"/blocos/B2", nullptr, "t.json /blocos/B2: missing (the game builds it)"},
      {"/grupos/g/0", Json::object({{"grupo", "G"}, {"pecas", "g"}}),
       "t.json /grupos/g: groups hold each other (g > g)"},
      {"/grupos/g/0/1", "nada", "t.json /grupos/g/0/1: unknown mesh \"nada\""},
      {"/obstaculos/0/faixas", "quatro", "t.json /obstaculos/0/faixas: how many lanes"},
      {"/obstaculos/0/estilhacos", Json::array({"pedra"}), "t.json /obstaculos/0/estilhacos: the debris's two colours"},
      {"/obstaculos/0/malha/0/0", "pedra", "t.json /obstaculos/0/malha/0/0: unknown shape \"pedra\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ponteiro);
    // Each case starts from a fresh copy, so one fault never carries over into the next.
    Json j = bom;
    const Json::json_pointer p(c.ponteiro);
    // Removal goes through the parent, with the pointer's last token as the key. That works for
    // object members, which is what the null cases name; erasing by key on an array throws.
    // Assigning through a pointer also creates a member that was absent, which is how the misspelt
    // "brilha" and "decoracao" get in.
    if (c.valor.is_null())
      j[p.parent_pointer()].erase(p.back());
    else
      j[p] = c.valor;
    const auto erros = D::Verificar(j, kPaleta, "t.json", blocos);
    ASSERT_FALSE(erros.empty());
    // Looks for the message anywhere in the list, so further faults caused by the same damage are
    // accepted, and a message may be given by its beginning alone.
    EXPECT_NE(Juntar(erros).find(c.mensagem), std::string::npos) << Juntar(erros);
  }
  // A root of the wrong kind is reported at "/", the place of the root itself.
  EXPECT_EQ(D::Verificar(Json::array(), kPaleta, "t.json", blocos).front(),
            "t.json /: the file must hold one JSON object");
}

class StagePlacement : public testsupport::EngineTest {};

// Groups, their positions, rotations, the unlit option and children become objects, in order.
TEST_F(StagePlacement, PlacementsBecomeTheObjectsOfTheBlock) {
  const D::Dados d{"teste_colocar", Json::parse(kEstagio), kPaleta};
  eng::GameObject* raiz = eng::GameObject::Create("raiz");
  // Refers into d, which is const: the keys must exist, and d has to outlive b.
  const Json& b = d.raiz["blocos"]["B"];
  // Returns the top-level objects: one for the group entry, although the house inside it is
  // created as well.
  const auto grupos = D::Colocar(raiz, d, b["conteudo"]);
  const auto decoracoes = D::Colocar(raiz, d, b["decoracoes"]);
  ASSERT_EQ(grupos.size(), 1u);
  ASSERT_EQ(decoracoes.size(), 1u);
  // The group and the post hang directly from the root; the house and the light sit one level
  // further down, under them.
  ASSERT_EQ(raiz->transform()->childCount(), 2);
  EXPECT_EQ(grupos[0]->name(), "G");
  EXPECT_EQ(grupos[0]->transform()->localPosition(), eng::Vector3(1, 0, 0));
  ASSERT_EQ(grupos[0]->transform()->childCount(), 1);
  eng::GameObject* casa = grupos[0]->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(casa->name(), "Casa");
  // The group's position adds to the house's own: 1 + 5 = 6 along x, and z stays at -8.
  EXPECT_EQ(casa->transform()->position(), eng::Vector3(6, 0, -8));
  EXPECT_EQ(casa->transform()->localRotation(), eng::Quaternion::Euler({0, 180, 0}));
  // The house sets no options, so it gets the solid material; the post below has "brilho": true
  // and gets the other one.
  EXPECT_EQ(casa->GetComponent<eng::MeshRenderer>()->sharedMaterialPtr(), game::Modelagem::Solido());

  eng::GameObject* poste = decoracoes[0];
  EXPECT_EQ(poste->name(), "Poste");
  EXPECT_EQ(poste->GetComponent<eng::MeshRenderer>()->sharedMaterialPtr(), game::Modelagem::Brilho());
  ASSERT_EQ(poste->transform()->childCount(), 1);
  EXPECT_EQ(poste->transform()->GetChild(0)->gameObject()->name(), "luz");
  // One mesh for both, named after the file, the two parts merged.
  const auto* m = poste->GetComponent<eng::MeshFilter>()->mesh();
  // The same pointer, not merely an equal mesh: placing "m" again reuses the one already built.
  EXPECT_EQ(m, casa->GetComponent<eng::MeshFilter>()->mesh());
  EXPECT_EQ(m->name(), "teste_colocar/m");
  // The counts simply add up, so vertices are not welded when parts are merged. The sphere's scale
  // of [1, 0.5, 1] moves its vertices without changing their number.
  EXPECT_EQ(m->vertices.size(), eng::Mesh::Box()->vertices.size() + eng::Mesh::Sphere(0.5f, 6, 4)->vertices.size());
}

// --- the tool -------------------------------------------------------------------------------

struct Saida {
  // The tool's exit code, or -1 when the process did not exit normally.
  int codigo;
  std::string texto;
};
Saida Rodar(const std::string& args, const fs::path& log) {
  // The order of the redirections matters: the output goes to the log first and the errors then
  // follow it there, so the faults are captured whichever stream they are printed on.
  const int r = std::system((std::string(ZAN_GEN_ESTAGIOS) + " " + args + " > " + log.string() + " 2>&1").c_str());
  std::ifstream f(log);
  std::stringstream ss;
  ss << f.rdbuf();
  // The value from system is a wait status, not the exit code itself, so the code has to be
  // unpacked before it can be compared with 0, 1 or 2.
  return {WIFEXITED(r) ? WEXITSTATUS(r) : -1, ss.str()};
}

class StageTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    pasta_ = fs::temp_directory_path() / ("zan_estagios_" + std::to_string(::getpid()));
    // Clears what an earlier process with the same number may have left; a folder that does not
    // exist is no error here.
    fs::remove_all(pasta_);
    fs::create_directories(pasta_ / "planos");
  }
  void TearDown() override { fs::remove_all(pasta_); }
  fs::path pasta_;
};

TEST_F(StageTool, PassesTheShippedDataAndDrawsAPlanOfEveryBlock) {
  // The tool takes the data folder, the parent of Estagios, and then the folder for the plans. The
  // log stays outside that folder.
  const Saida s =
      Rodar(std::string(ZAN_SOURCE_DIR) + "/data --preview " + (pasta_ / "planos").string(), pasta_ / "log");
  ASSERT_EQ(s.codigo, 0) << s.texto;
  for (const auto& a : game::Estagios::kArquivos) {
    for (const char* b : a.blocos) {
      // The plan's name joins the stage file and the block, so blocks of the same name in two
      // stages do not overwrite each other.
      const fs::path png = pasta_ / "planos" / (std::string(a.arquivo) + "_" + b + ".png");
      EXPECT_TRUE(fs::exists(png)) << png;
      EXPECT_NE(s.texto.find(b), std::string::npos) << s.texto;
    }
    EXPECT_TRUE(fs::exists(pasta_ / "planos" / (std::string(a.arquivo) + "_obstaculos.png")));
  }
}

TEST_F(StageTool, ABrokenCopyIsRefusedWithEachFaultsFileAndPlace) {
  // The parent has to be made first, because copying a directory creates just the last level of
  // its target.
  fs::create_directories(pasta_ / "data");
  fs::copy(fs::path(ZAN_SOURCE_DIR) / "data" / "Estagios", pasta_ / "data" / "Estagios", fs::copy_options::recursive);
  const fs::path caverna = pasta_ / "data" / "Estagios" / "caverna.json";
  Json j = LerArquivo(caverna);
  j["malhas"]["trilhos"][0][0] = "trilho";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // the tool reads it.
  std::ofstream(caverna) << j.dump(1);
  // A comma missing on line 3 of the village's file.
  const fs::path vila = pasta_ / "data" / "Estagios" / "vilarejo.json";
  // The error is expected at 3:10 because the parser stops at the end of the token it did not
  // expect: two spaces, then the eight characters of "blocos" with its quotes, end at column 10.
  std::ofstream(vila) << "{\n  \"chaos\": {}\n  \"blocos\": {}\n}\n";
  const Saida s = Rodar((pasta_ / "data").string() + " --preview " + (pasta_ / "planos").string(), pasta_ / "log");
  EXPECT_EQ(s.codigo, 1) << s.texto;
  EXPECT_NE(s.texto.find("caverna.json /malhas/trilhos/0/0: unknown shape \"trilho\""), std::string::npos) << s.texto;
  EXPECT_NE(s.texto.find("vilarejo.json:3:10: not valid JSON"), std::string::npos) << s.texto;
  // The folder was created empty in SetUp. The stages left intact in the copy get no plan either.
  EXPECT_TRUE(fs::is_empty(pasta_ / "planos")) << "nothing is drawn from a broken file";
  // A missing folder after --preview is wrong usage and exits with 2, distinct from the 1 given
  // for faulty data.
  EXPECT_EQ(Rodar("--preview", pasta_ / "log").codigo, 2);
}

}  // namespace
