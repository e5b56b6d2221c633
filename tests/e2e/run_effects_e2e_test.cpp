// Long autoplayed runs through the executable: three seeds of 900 s reach the cave, and
// between them the bot holds magnets, saves latifas and mounts rides; the voice and sounds show in the
// report. Headless, the GUI layout follows --resolution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// The process id keeps simultaneous test processes apart. Any folder left under the same name is
// erased, so a report read later comes from this run, and the folder must exist before the shell
// can redirect saida.txt into it.
fs::path Pasta(const std::string& nome) {
  fs::path p = fs::temp_directory_path() / ("zan_e2e_resto_" + nome + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Paths go in unquoted, so the temporary directory must hold no spaces or shell characters.
std::string Comando(const fs::path& pasta, const std::string& args) {
  return std::string(ZAN_EXE) + " --headless " + args + " --data-dir " + (pasta / "dados").string() + " --report " +
         (pasta / "r.json").string() + " > " + (pasta / "saida.txt").string() + " 2>&1";
}

nlohmann::json Relatorio(const fs::path& pasta) {
  std::ifstream f(pasta / "r.json");
  // With exceptions off, a missing or malformed report parses to a discarded value, which fails
  // the callers' is_object() check before they index it.
  return nlohmann::json::parse(f, nullptr, false);
}

TEST(LongasCorridas, ThreeSeedsOf900SecondsReachTheCaveWithMagnetsLatifasAndRides) {
  const int sementes[] = {1, 2, 3};
  std::string todos;
  for (int s : sementes) {
    const fs::path p = Pasta("longa" + std::to_string(s));
    // The ampersand puts each game in the background, so the three seeds run side by side.
    todos += Comando(p, "--seed " + std::to_string(s) + " --fixed-dt 0.0333333 --seconds 900 --start-run --autoplay") +
             " & ";
  }
  // Holds the shell until the games end, so their reports are complete before being read. It
  // returns 0 whatever they returned; a run without a report is caught by is_object() below.
  todos += "wait";
  ASSERT_EQ(std::system(("sh -c '" + todos + "'").c_str()), 0);
  int imas = 0, latifas = 0, itens = 0, montarias = 0;
  for (int s : sementes) {
    SCOPED_TRACE(s);
    // Spelled out again because calling Pasta here would erase the report just written.
    const fs::path p =
        fs::temp_directory_path() / ("zan_e2e_resto_longa" + std::to_string(s) + "_" + std::to_string(::getpid()));
    const auto j = Relatorio(p);
    ASSERT_TRUE(j.is_object());
    const auto& run = j["run"];
    EXPECT_EQ(run["state"], "running") << "the bot fell at " << run["distance"];
    EXPECT_EQ(run["max_scenery"], 2);
    // About 8.4 units per second averaged over the 900 s.
    EXPECT_GT(run["distance"].get<double>(), 7600.0);
    EXPECT_EQ(j["log_errors"], 0);
    imas += run["magnets"].get<int>();
    latifas += run["latifas"].get<int>();
    itens += run["items"].get<int>();
    montarias += run["rides_mounted"].get<int>();
    EXPECT_GE(run["items"].get<int>(), run["magnets"].get<int>() + run["latifas"].get<int>());
    // He spoke, and the pickups and footsteps were heard.
    ASSERT_TRUE(run["voice"].is_array());
    EXPECT_FALSE(run["voice"].empty());
    EXPECT_LE(run["voice"].size(), 200u);
    const auto& plays = run["audio"]["plays"];
    // A sound absent from the report counts as 0 plays.
    EXPECT_GT(plays.value("Audio/Jogador/passo_1", 0), 0);
    EXPECT_GT(plays.value("Audio/Itens/moeda_1", 0), 0);
    EXPECT_FALSE(run["audio"]["listener_paused"].get<bool>());
    fs::remove_all(p);
  }
  // Summed over the seeds, so no single run has to meet every kind.
  EXPECT_GT(imas, 0);
  EXPECT_GT(latifas, 0);
  EXPECT_GT(montarias, 0);
  // Strictly more, so some items were neither magnets nor latifas.
  EXPECT_GT(itens, imas + latifas);
}

TEST(Executavel, HeadlessLayoutFollowsTheResolution) {
  struct Caso {
    const char* resolucao;
    // The reference is 720x1280. Landscape keeps one scale, 720/1280 = 0.5625, and centres the
    // 405-pixel-wide result: (1280 - 405) / 2 = 437.5. The tall screen stretches each axis
    // separately: 1080/720 = 1.5 and 2340/1280 = 1.828125.
    double sx, sy, ox;
  } const casos[] = {{"720x1280", 1.0, 1.0, 0.0}, {"1280x720", 0.5625, 0.5625, 437.5}, {"1080x2340", 1.5, 1.828125, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resolucao);
    const fs::path p = Pasta(c.resolucao);
    ASSERT_EQ(
        std::system(Comando(p, std::string("--scene Jogo --seed 1 --frames 30 --resolution ") + c.resolucao).c_str()),
        0);
    const auto j = Relatorio(p);
    ASSERT_TRUE(j.is_object());
    const auto& gui = j["gui"];
    EXPECT_NEAR(gui["scale"][0].get<double>(), c.sx, 1e-4);
    EXPECT_NEAR(gui["scale"][1].get<double>(), c.sy, 1e-4);
    EXPECT_NEAR(gui["offset"][0].get<double>(), c.ox, 1e-3);
    EXPECT_NEAR(gui["offset"][1].get<double>(), 0.0, 1e-3);
    // The idle line sits on its layout rectangle in reference units, whatever the screen.
    bool achou = false;
    for (const auto& k : gui["controls"])
      if (k["style"] == "textoGrandeCentro") {
        achou = true;
        const auto& r = k["rect"];
        EXPECT_NEAR(r[0].get<double>(), 0.0, 0.01);
        EXPECT_NEAR(r[1].get<double>(), 950.0, 0.01);
        EXPECT_NEAR(r[2].get<double>(), 720.0, 0.01);
        EXPECT_NEAR(r[3].get<double>(), 140.0, 0.01);
      }
    // Without this, a report lacking the control would pass with no rectangle checked.
    EXPECT_TRUE(achou);
    fs::remove_all(p);
  }
}

}  // namespace
