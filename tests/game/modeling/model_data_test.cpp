// The rides' and the character's data files: the real ones pass the checks, each kind of
// mistake is named with its file and place, and the checker tool fails on a broken file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/modeling/Esqueletos.h"
#include "game/modeling/FormasDeTransporte.h"
#include "game/modeling/ModeloZandorinho.h"

namespace {

using Json = nlohmann::json;
namespace E = game::Esqueletos;
namespace fs = std::filesystem;

// Runs the model checkers over three JSON files and reads back the problems they list. Ler loads a
// file, Conferir passes all three through the checkers into one list, and Juntar flattens that
// list for searching and for failure messages. Two tests damage fresh copies of the real data one
// change at a time, so they rely on the real files having no problems of their own. The last test
// runs the built checker program on a temporary copy and judges its exit code and output.
const fs::path kDados = fs::path(ZAN_SOURCE_DIR) / "data";

// The name carries the subfolder but no extension: "Modelos/formas" opens
// data/Modelos/formas.json. A file that cannot be opened makes parse throw, which fails the
// calling test.
Json Ler(const char* nome) {
  std::ifstream in(kDados / (std::string(nome) + ".json"));
  return Json::parse(in);
}

std::string Juntar(const E::Problemas& p) {
  std::string s;
  for (const std::string& x : p.lista) s += x + "\n";
  return s;
}

// Every problem of the three files, the shapes and the table read together.
E::Problemas Conferir(const Json& formas, const Json& transportes, const Json& zandorinho) {
  // The label "f" opens the problems from all three files, so only the place after it tells them
  // apart. The ride table is checked along with the shapes because rides name shapes and their
  // extras.
  E::Problemas p{"f", {}};
  game::FormasDeTransporte::Conferir(formas, p);
  game::FormasDeTransporte::ConferirTabela(transportes, formas, p);
  game::ModeloZandorinho::Conferir(zandorinho, p);
  return p;
}

TEST(ModelData, TheGamesFilesHaveNoProblems) {
  const E::Problemas p = Conferir(Ler("Modelos/formas"), Ler("Modelos/transportes"), Ler("Modelos/zandorinho"));
  EXPECT_TRUE(p.lista.empty()) << Juntar(p);
}

TEST(ModelData, EachMistakeIsNamedWithItsPlace) {
  struct Caso {
    const char* nome;
    std::function<void(Json& formas, Json& transportes, Json& zandorinho)> quebrar;
    const char* esperado;
  };
  // A part is an array: shape name, sizes, position, colour at indexes 0 to 3. Places count from
  // 0, so malhas/sela/1 is the second entry of sela. The cases lean on the order of the real
  // files: esqueleto 4 has to stay BracoE and transportes 0 Camelo, or the expected text no longer
  // matches.
  const Caso casos[] = {
      {"unknown part shape", [](Json& f, Json&, Json&) { f["formas"]["camelo"]["malhas"]["sela"][1][0] = "cubo"; },
       "formas/camelo/malhas/sela/1: unknown shape \"cubo\""},
      {"sizes of the wrong arity",
       [](Json& f, Json&, Json&) {
         f["formas"]["prancha"]["malhas"]["deck"][0][1] = Json::array({0.6, 0.07});
       },
       "formas/prancha/malhas/deck/0: caixa takes 3 sizes"},
      {"a part's position of two numbers",
       [](Json&, Json&, Json& z) {
         z["malhas"]["pe"]["pecas"][0][2] = Json::array({0, 1});
       },
       "malhas/pe/pecas/0: position takes 3 numbers"},
      {"unknown colour", [](Json& f, Json&, Json&) { f["formas"]["nuvem"]["malhas"]["brilho"][0][3] = "dourado"; },
       "formas/nuvem/malhas/brilho/0: unknown colour \"dourado\""},
      {"a clip moving a bone the ride lacks",
       [](Json& f, Json&, Json&) { f["formas"]["camelo"]["clips"][1]["trilhas"][0]["caminho"] = "Corcova"; },
       "formas/camelo/clips/1/trilhas/0: clip \"correndo\": missing bone \"Corcova\""},
      {"a path through a joint that is not the parent",
       [](Json& f, Json&, Json&) {
         // The path is resolved joint by joint from parent to child, and the problem quotes the
         // whole path, not just its last joint.
         f["formas"]["camelo"]["clips"][0]["trilhas"][1]["caminho"] = "PernaFD/Skeleton_Joint (2)";
       },
       "formas/camelo/clips/0/trilhas/1: clip \"parado\": missing bone \"PernaFD/Skeleton_Joint (2)\""},
      {"a key of three numbers",
       [](Json&, Json&, Json& z) {
         z["clips"][0]["trilhas"][0]["posicao"][1] = Json::array({0.6, 0, 0.78});
       },
       "clips/0/trilhas/0/posicao/1: a key is [time, x, y, z]"},
      {"keys out of order", [](Json&, Json&, Json& z) { z["clips"][0]["trilhas"][1]["giro"][2][0] = 0.1; },
       "clips/0/trilhas/1/giro/2: key times must start at 0 or later and grow"},
      {"a joint under an unknown parent", [](Json&, Json&, Json& z) { z["esqueleto"][4]["pai"] = "Ombro"; },
       "esqueleto/4: joint \"BracoE\": unknown parent joint \"Ombro\""},
      {"the magnet hand missing", [](Json&, Json&, Json& z) { z["esqueleto"][12]["nome"] = "Mao"; },
       "esqueleto: missing bone \"MaoD\""},
      {"a joint wearing an unknown mesh",
       [](Json& f, Json&, Json&) { f["formas"]["tapete"]["juntas"][0]["malha"] = "franja"; },
       "formas/tapete/juntas/0: unknown mesh \"franja\""},
      {"a group for an extra the shape does not know",
       [](Json& f, Json&, Json&) { f["formas"]["camelo"]["malhas"]["corpo"][3]["com"] = "asas"; },
       "formas/camelo/malhas/corpo/3: \"com\": unknown extra \"asas\""},
      {"a ride of an unknown shape", [](Json&, Json& t, Json&) { t["transportes"][0]["forma"] = "balao"; },
       "transportes/0: ride \"Camelo\": unknown shape \"balao\""},
      {"a ride wearing an extra of another shape",
       [](Json&, Json& t, Json&) { t["transportes"][0]["extras"] = Json::array({"dragao"}); },
       "transportes/0: ride \"Camelo\": the shape \"camelo\" has no extra \"dragao\""},
      {"a joint with an unknown effect",
       [](Json& f, Json&, Json&) { f["formas"]["foguete"]["juntas"][9]["efeito"] = "fumaca"; },
       "formas/foguete/juntas/9: unknown effect \"fumaca\""},
      {"an effect's setting that is not a number",
       [](Json& f, Json&, Json&) { f["efeitos"]["chama"]["rastro"]["tempo"] = "longo"; },
       "efeitos/chama/rastro/tempo: takes a number, got \"longo\""},
      {"no burst", [](Json& f, Json&, Json&) { f["efeitos"].erase("explosao"); }, "efeitos: no \"explosao\" effect"},
      {"no clip for the default", [](Json& f, Json&, Json&) { f["formas"]["prancha"]["clip_inicial"] = "parado"; },
       "formas/prancha/clip_inicial: no clip named \"parado\""},
  };
  const Json formas = Ler("Modelos/formas"), transportes = Ler("Modelos/transportes"),
             zandorinho = Ler("Modelos/zandorinho");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The edits change their arguments, so each case gets its own copies and no damage carries
    // over to the next.
    Json f = formas, t = transportes, z = zandorinho;
    c.quebrar(f, t, z);
    const E::Problemas p = Conferir(f, t, z);
    // A search rather than an exact match, since one mistake may lead to further problems in the
    // list. The leading "f: " ties the match to the start of the place.
    EXPECT_NE(Juntar(p).find(std::string("f: ") + c.esperado), std::string::npos) << Juntar(p);
  }
}

// Members of the wrong type are problems too, never an exception.
TEST(ModelData, MembersOfTheWrongTypeAreReportedNotThrown) {
  // Reading a JSON value as the wrong type throws in nlohmann::json, so the checkers have to test
  // the type first. One example is pai, which expects a joint name and gets the number 5.
  const std::function<void(Json&, Json&, Json&)> quebras[] = {
      [](Json& f, Json&, Json&) { f["formas"]["camelo"]["juntas"][1]["pai"] = 5; },
      [](Json& f, Json&, Json&) { f["formas"]["camelo"]["juntas"][1]["malha"] = 7; },
      [](Json& f, Json&, Json&) { f["formas"]["camelo"]["clips"][0]["modo"] = 3; },
      [](Json& f, Json&, Json&) { f["formas"]["camelo"]["clips"][0]["trilhas"][0]["caminho"] = 1; },
      [](Json& f, Json&, Json&) { f["formas"]["camelo"]["clips"] = "parado"; },
      [](Json& f, Json&, Json&) { f["formas"]["nuvem"]["malhas"]["corpo"] = 4; },
      [](Json& f, Json&, Json&) { f["efeitos"]["brilhos"]["particulas"] = 1; },
      [](Json&, Json& t, Json&) { t["transportes"][2]["forma"] = Json::array(); },
      [](Json&, Json&, Json& z) { z["esqueleto"][0] = "Quadril"; },
      [](Json&, Json&, Json& z) { z["clips"][3]["trilhas"][0]["giro"] = 2; },
  };
  const Json formas = Ler("Modelos/formas"), transportes = Ler("Modelos/transportes"),
             zandorinho = Ler("Modelos/zandorinho");
  for (size_t i = 0; i < std::size(quebras); ++i) {
    SCOPED_TRACE(i);
    Json f = formas, t = transportes, z = zandorinho;
    quebras[i](f, t, z);
    // Declared outside the macro so that the list can be read afterwards. If Conferir throws, p
    // stays empty and the second check fails too.
    E::Problemas p;
    EXPECT_NO_THROW(p = Conferir(f, t, z));
    EXPECT_FALSE(p.lista.empty());
  }
}

// The tool on a copy of the data folder: clean, then with one broken number.
TEST(ModelData, TheCheckerFailsOnABrokenFileAndSaysWhere) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path pasta = fs::temp_directory_path() / ("zan_modelos_" + std::to_string(::getpid()));
  fs::create_directories(pasta / "Modelos");
  for (const char* f : {"formas.json", "transportes.json", "zandorinho.json"})
    fs::copy_file(kDados / "Modelos" / f, pasta / "Modelos" / f, fs::copy_options::overwrite_existing);
  auto rodar = [&](std::string& saida) {
    const std::string cmd =
        std::string(ZAN_BINARY_DIR) + "/zandorinho_gen_modelos --conferir " + pasta.string() + " 2>&1";
    // The command ends in 2>&1, so messages are caught whether the tool writes them to standard
    // output or standard error.
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 512> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) saida += buf.data();
    const int rc = p ? pclose(p) : -1;
    // pclose returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256. A
    // tool killed by a signal gives -1, which matches neither expected code.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  };
  std::string limpo;
  // The untouched copy has to pass first, so that the failure below can be put down to the one
  // edited shape.
  EXPECT_EQ(rodar(limpo), 0) << limpo;
  Json f = Ler("Modelos/formas");
  f["formas"]["foguete"]["malhas"]["chama"][0][0] = "piramide";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool reads it.
  std::ofstream(pasta / "Modelos" / "formas.json") << f.dump(1);
  std::string quebrado;
  EXPECT_EQ(rodar(quebrado), 1);
  // The tool opens a problem with the full path of the file, where the tests above pass "f" as the
  // label.
  EXPECT_NE(quebrado.find((pasta / "Modelos" / "formas.json").string() +
                          ": formas/foguete/malhas/chama/0: unknown shape \"piramide\""),
            std::string::npos)
      << quebrado;
  // The checks above are EXPECT_ ones, which carry on after a failure, so the folder is still
  // removed. An ASSERT_ would return before this line.
  fs::remove_all(pasta);
}

}  // namespace
